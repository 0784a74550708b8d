/*
 * Builds two candidate folders from an executable's path and returns the first in which the data
 * file is found.
 */
#include "host/issue_folder.h"

#include "magazine/magazine.h"
#include "platform/os/dos_files.h"

namespace vesk {

std::vector<std::filesystem::path> IssueFolderCandidates(const std::filesystem::path& exe) {
  const std::filesystem::path dir = exe.parent_path();
  return {(dir / ".." / "share" / "vesk" / "x005").lexically_normal(), dir / "issue"};
}

std::optional<std::filesystem::path> FindIssueFolder(const std::filesystem::path& exe) {
  if (exe.empty()) return std::nullopt;
  for (const auto& folder : IssueFolderCandidates(exe)) {
    // Taking the error code keeps a file system error from throwing; that candidate is then passed
    // over.
    std::error_code ec;
    const auto data = DosFiles(folder).Find(kDataFileName);
    if (data && std::filesystem::is_regular_file(*data, ec)) return folder;
  }
  return std::nullopt;
}

}  // namespace vesk
