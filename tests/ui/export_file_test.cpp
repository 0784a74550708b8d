// Exported files go in place only when complete: a failure leaves no partial
// file and an existing file as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "platform/os/dos_files.h"
#include "platform/program_halt.h"
#include "tests/support/magazine_run.h"
#include "tests/support/file_contents.h"
#include "tests/ui/file_size_limit.h"
#include "ui/export_file.h"

namespace vesk {
namespace {

using testing::FileContents;

// Directory iteration has no fixed order, so the names are sorted to make lists comparable.
// Folders and links are listed too, but not what lies inside a folder.
std::vector<std::string> Names(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::ranges::sort(names);
  return names;
}

TEST(ExportFile, CommitPutsTheWholeFileInPlace) {
  const auto dir = testing::FreshDirectory("files");
  DosFiles files(dir);
  {
    // The inner block destroys the ExportFile before the final checks, so they also cover what its
    // destructor does.
    ExportFile out(files, "article.txt");
    out.Write("hello ");
    // Stops the test here if the folder is empty, since the next line reads the first name.
    ASSERT_EQ(Names(dir).size(), 1u);
    EXPECT_TRUE(Names(dir)[0].starts_with("article.txt.vesk-partial-")) << "written beside the target";
    out.Write("world");
    // Commit returns the failure, so an empty result means success.
    EXPECT_FALSE(out.Commit());
  }
  EXPECT_EQ(FileContents(dir / "article.txt"), "hello world");
  EXPECT_EQ(Names(dir), std::vector<std::string>{"article.txt"});
}

TEST(ExportFile, AFullDiskLeavesTheOldFileAsItWas) {
  const auto dir = testing::FreshDirectory("full");
  std::ofstream(dir / "article.txt") << "the old article";
  DosFiles files(dir);
  // Declared outside the block so that the failure outlives the ExportFile and the folder is
  // examined after its destruction.
  std::optional<ExportFailure> failure;
  {
    // Declared before the ExportFile, so it is destroyed after it: the limit still holds while the
    // partial file is cleaned up. The 300 bytes written below exceed its 100.
    const testing::FileSizeLimit full_disk(100);
    ExportFile out(files, "article.txt");
    out.Write(std::string(300, 'x'));
    failure = out.Commit();
  }
  ASSERT_TRUE(failure);
  // Write returns nothing the caller has to check; the failed step is remembered and comes out of
  // Commit.
  EXPECT_EQ(failure->step, ExportFailure::Step::Write);
  EXPECT_EQ(DescribeFailure(*failure), "cannot write the file: disk full or not writable");
  EXPECT_EQ(FileContents(dir / "article.txt"), "the old article");
  EXPECT_EQ(Names(dir), std::vector<std::string>{"article.txt"}) << "the partial file is removed";
}

TEST(ExportFile, AMissingDirectoryCreatesNothing) {
  const auto dir = testing::FreshDirectory("missing");
  DosFiles files(dir);
  ExportFile out(files, (dir / "no-such-dir" / "article.txt").string());
  // A failed creation shows at once, but callers need not stop: the later Write does nothing and
  // Commit still reports the creation as the cause.
  EXPECT_TRUE(out.Failed());
  out.Write("ignored");
  const auto failure = out.Commit();
  ASSERT_TRUE(failure);
  EXPECT_EQ(DescribeFailure(*failure), "cannot create the file: path not found");
  EXPECT_TRUE(Names(dir).empty());
}

TEST(ExportFile, ADirectoryWithoutWritePermissionSaysAccessDenied) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not hold for root";
  const auto dir = testing::FreshDirectory("readonly");
  std::ofstream(dir / "article.txt") << "old";
  // Only the folder loses its write permission; the old file keeps its own. The export fails
  // because it needs to create a new file beside the target.
  std::filesystem::permissions(dir, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
  DosFiles files(dir);
  std::optional<ExportFailure> failure;
  {
    ExportFile out(files, "article.txt");
    out.Write("new");
    failure = out.Commit();
  }
  // Permission is given back before the first ASSERT, which could leave the test early and with it
  // a folder whose contents cannot be deleted.
  std::filesystem::permissions(dir, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
  ASSERT_TRUE(failure);
  EXPECT_EQ(DescribeFailure(*failure), "cannot create the file: access denied");
  EXPECT_EQ(FileContents(dir / "article.txt"), "old");
}

// What cannot be replaced is refused before anything is written, and the box
// names the real cause: a folder is not "disk full", a read-only file is refused
// as DOS refuses one (to root too).
TEST(ExportFile, ATargetThatCannotBeReplacedKeepsItsContentsAndSaysWhy) {
  struct Case {
    std::string typed;
    std::string line;
  };
  const std::vector<Case> cases = {
      {"article.txt", "cannot create the file: it is a folder"},
      {"adir/", "cannot create the file: it is a folder"},
      {"adir", "cannot create the file: it is a folder"},
      {".", "cannot create the file: it is a folder"},
      {"..", "cannot create the file: it is a folder"},
      {"readonly.txt", "cannot create the file: access denied"},
      {"link-to-readonly.txt", "cannot create the file: access denied"},
  };
  for (const Case& c : cases) {
    // The extra level "in" gives the ".." case a parent that belongs to the test and whose listing
    // can be checked below.
    const auto dir = testing::FreshDirectory("replace") / "in";
    // Here article.txt is a folder, with a file inside to show that its contents survive.
    std::filesystem::create_directories(dir / "article.txt");
    std::filesystem::create_directory(dir / "adir");
    std::ofstream(dir / "article.txt" / "inside") << "kept";
    std::ofstream(dir / "readonly.txt") << "kept";
    std::filesystem::permissions(dir / "readonly.txt", std::filesystem::perms::owner_read |
                                                          std::filesystem::perms::group_read |
                                                          std::filesystem::perms::others_read);
    // The link's target is relative to the link's own folder, so it reaches the read-only file
    // beside it.
    std::filesystem::create_symlink("readonly.txt", dir / "link-to-readonly.txt");
    const auto before = Names(dir);
    DosFiles files(dir);
    std::optional<ExportFailure> failure;
    {
      ExportFile out(files, c.typed);
      out.Write("new");
      failure = out.Commit();
    }
    ASSERT_TRUE(failure) << c.typed;
    EXPECT_EQ(DescribeFailure(*failure), c.line) << c.typed;
    EXPECT_EQ(FileContents(dir / "article.txt" / "inside"), "kept") << c.typed;
    EXPECT_EQ(FileContents(dir / "readonly.txt"), "kept") << c.typed;
    EXPECT_EQ(Names(dir), before) << c.typed << ": nothing left beside it";
    // A partial file for "adir/" could have landed inside the folder, where the listing above
    // would not show it.
    EXPECT_TRUE(Names(dir / "adir").empty()) << c.typed;
    EXPECT_EQ(Names(dir.parent_path()), std::vector<std::string>{"in"}) << c.typed;
  }
}

TEST(ExportFile, AnEndOfTheProgramMidwayRemovesThePartialFile) {
  const auto dir = testing::FreshDirectory("halt");
  std::ofstream(dir / "article.txt") << "old";
  DosFiles files(dir);
  try {
    ExportFile out(files, "article.txt");
    out.Write("half");
    // RunError throws ProgramHalt, so the ExportFile is destroyed by unwinding without a Commit,
    // and its destructor has to remove the partial file.
    RunError(dos_error::kDiskRead, "a read of vesk.dat");
  } catch (const ProgramHalt&) {
  }
  EXPECT_EQ(FileContents(dir / "article.txt"), "old");
  EXPECT_EQ(Names(dir), std::vector<std::string>{"article.txt"});
}

}  // namespace
}  // namespace vesk
