// The one safe write of the project: an exclusive temporary file of an
// unpredictable name beside the target, renamed over it with its permissions.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <set>

#include "platform/os/replacing_file.h"
#include "tests/support/file_contents.h"
#include "tests/support/magazine_run.h"

namespace vesk {
namespace {

using testing::FileContents;

// The span borrows the text's storage and is good only while that lives; the callers here pass
// string literals.
std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The mask drops the file type bits, leaving what chmod sets. If stat fails, the expectation is
// recorded and the zeroed struct gives 0.
mode_t PermissionBits(const std::filesystem::path& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 0777;
}

// The link bears the target's name with a plain suffix. Writing through it would change the
// victim's text, and replacing it would remove the link, so the victim, the link and where it
// points are each checked.
TEST(ReplacingFile, APlantedLinkAtTheOldFixedNameIsNeitherFollowedNorTouched) {
  const auto dir = testing::FreshDirectory("planted");
  const auto victim = testing::FreshDirectory("home") / ".profile";
  std::ofstream(victim) << "the user's start-up file";
  std::filesystem::create_symlink(victim, dir / "article.txt.vesk-partial");
  ASSERT_EQ(WriteFileReplacing(dir / "article.txt", Bytes("exported")), 0);
  EXPECT_EQ(FileContents(dir / "article.txt"), "exported");
  EXPECT_EQ(FileContents(victim), "the user's start-up file");
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "article.txt.vesk-partial"));
  EXPECT_EQ(std::filesystem::read_symlink(dir / "article.txt.vesk-partial"), victim);
}

TEST(ReplacingFile, TheTemporaryNameIsNewEachTimeAndBesideTheTarget) {
  const auto dir = testing::FreshDirectory("names");
  std::set<std::filesystem::path> names;
  // All five are open at once for the same target, so their temporary files stand side by side and
  // a name used twice would clash.
  std::vector<ReplacingFile> open(5);
  for (ReplacingFile& file : open) {
    ASSERT_EQ(file.Create(dir / "out.bin"), 0);
    EXPECT_EQ(file.TemporaryPath().parent_path(), dir);
    EXPECT_TRUE(file.TemporaryPath().filename().string().starts_with("out.bin.vesk-partial-"));
    names.insert(file.TemporaryPath());
  }
  EXPECT_EQ(names.size(), open.size());
  // Destroying the objects without committing them is what removes their files.
  open.clear();
  EXPECT_TRUE(std::filesystem::is_empty(dir)) << "files not committed are removed";
}

TEST(ReplacingFile, AReplacedFileKeepsItsPermissionBits) {
  const auto dir = testing::FreshDirectory("modes");
  for (const mode_t mode : {0600, 0640, 0755}) {
    // The name carries the mode in decimal, so 0600 gives file384; only the failure message prints
    // it in octal.
    const auto target = dir / ("file" + std::to_string(mode));
    std::ofstream(target) << "old";
    ::chmod(target.c_str(), mode);
    // The replacement is a new file put under the old name, so the old bits remain only if they
    // are carried over to it.
    ASSERT_EQ(WriteFileReplacing(target, Bytes("new")), 0);
    EXPECT_EQ(FileContents(target), "new");
    EXPECT_EQ(PermissionBits(target), mode) << std::oct << mode;
  }
  // The mask can be read only by setting another, so it is changed and put back at once. With a
  // mask of 022 the new file is expected to have 0644.
  const mode_t mask = ::umask(022);
  ::umask(mask);
  ASSERT_EQ(WriteFileReplacing(dir / "new", Bytes("new")), 0);
  EXPECT_EQ(PermissionBits(dir / "new"), 0666 & ~mask) << "a new file as any other";
}

TEST(ReplacingFile, AFailedRenameLeavesTheTargetAndNoTemporaryFile) {
  const auto dir = testing::FreshDirectory("fail");
  // A file cannot be renamed over a directory, so the write gets as far as its last step and fails
  // there, with a temporary file already made.
  std::filesystem::create_directories(dir / "target" / "inside");
  EXPECT_NE(WriteFileReplacing(dir / "target", Bytes("new")), 0);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "target" / "inside"));
  // The one entry left is the target itself.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
  // Here the failure comes earlier: there is no directory to hold the temporary file, and the
  // system's error number is handed back.
  EXPECT_EQ(WriteFileReplacing(dir / "missing" / "x", Bytes("new")), ENOENT);
}

}  // namespace
}  // namespace vesk
