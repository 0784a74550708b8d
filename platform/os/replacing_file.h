// A file that replaces its target only when complete. It is written under an
// unpredictable name in the target's directory, created exclusively and never
// through a link (so nothing planted at that name is followed or truncated), and
// renamed over the target by Commit with the target's permission bits. Until
// then the target is as it was; a file not committed is removed. State: the
// open descriptor and the temporary name. Every call returns an errno, 0 for
// success.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <span>

namespace vesk {

class ReplacingFile {
 public:
  ReplacingFile() = default;
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Creates the temporary file beside `target`; EACCES when `target` is a file
  // the user could not write (no write bit, as DOS's read-only attribute, or
  // not the user's to write), EISDIR when it is a folder.
  int Create(const std::filesystem::path& target);
  int Write(std::span<const std::uint8_t> bytes);
  // Writes `bytes` at `offset` of the file, leaving the position for Write as it is.
  int WriteAt(std::int64_t offset, std::span<const std::uint8_t> bytes);
  // Hands a stream on the file to a writer that takes one (returning false when it
  // failed, errno set) and flushes it.
  int WriteStream(const std::function<bool(std::FILE*)>& write);
  // Flushes and closes the file, gives it the target's permission bits (when
  // the target is a file already) and renames it over the target.
  int Commit();
  // Closes and removes the temporary file; nothing of it stays.
  void Discard();
  const std::filesystem::path& TemporaryPath() const { return temporary_; }

  // The temporary files' names: the target's name, this, six random characters.
  static constexpr std::string_view kMarker = ".vesk-partial-";

 private:
  int descriptor_ = -1;
  std::filesystem::path target_;
  std::filesystem::path temporary_;
};

// A new file at `path`, created exclusively (an entry of that name already
// there, a dangling link too, is EEXIST and is never followed); nullptr with
// errno set when it cannot be made.
std::FILE* CreateNewFile(const std::filesystem::path& path);

// The whole of `bytes` as `target`, through a ReplacingFile; an errno, 0 for success.
int WriteFileReplacing(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);

}  // namespace vesk
