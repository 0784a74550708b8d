// Names found whatever their case, on a file system that tells cases apart (two
// names differing in case only stand side by side) as on one that does not (the
// second is the first, under the first's spelling): what the directory holds is
// read back from it, and every expectation follows from that.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/os/dos_files.h"
#include "platform/os/utf8_path.h"
#include "platform/program_halt.h"
#include "tests/support/dos_file_io.h"
#include "tests/support/file_contents.h"
#include "tests/support/magazine_run.h"

namespace vesk {
namespace {

using testing::FileContents;
using testing::ReadThrough;
using testing::WriteThrough;

// The directory's names, in byte order.
std::vector<std::string> Listing(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(Utf8Of(entry.path().filename()));
  std::ranges::sort(names);
  return names;
}

TEST(DosNames, NamesAreFoundWhateverTheirCaseExactMatchFirst) {
  const auto dir = testing::FreshDirectory("case");
  std::ofstream(dir / "VESK.DAT") << "upper";
  std::ofstream(dir / "Adsr.Mod") << "mixed";
  std::ofstream(dir / "adsr.MOD") << "other";  // a second file, or the first one written again
  std::filesystem::create_directory(dir / "Sub");
  std::ofstream(dir / "Sub" / "Inner.TXT") << "inner";
  std::ofstream(dir / "abcdefghijklmnopqrstuvwxyz") << "letters";
  std::ofstream(dir / "a{}~") << "past z";
  const bool cases_apart = Listing(dir).size() == 6;
  DosFiles files(dir);
  EXPECT_EQ(ReadThrough(files, "vesk.dat"), "upper");
  EXPECT_EQ(ReadThrough(files, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"), "letters") << "every letter folds";
  EXPECT_EQ(ReadThrough(files, "A[]^"), "error " + std::to_string(dos_error::kFileNotFound))
      << "the bytes after z are no letters: none folds onto the one 32 below it";
  EXPECT_EQ(ReadThrough(files, "adsr.MOD"), "other") << "the exact name first";
  EXPECT_EQ(ReadThrough(files, "ADSR.MOD"), cases_apart ? "mixed" : "other") << "then the first in byte order";
  EXPECT_EQ(ReadThrough(files, "sub/inner.txt"), "inner") << "every part of a path";
  EXPECT_EQ(ReadThrough(files, "other.dat"), "error " + std::to_string(dos_error::kFileNotFound));
}

TEST(DosNames, ANewFileIsCreatedAsTypedAnExistingOneWhateverItsCase) {
  const auto dir = testing::FreshDirectory("create");
  std::ofstream(dir / "NOTES.TXT") << "old";
  std::ofstream(dir / "zine.txt") << "old";
  DosFiles files(dir);
  EXPECT_EQ(WriteThrough(files, "notes.txt", "new"), 0);
  EXPECT_EQ(WriteThrough(files, "ZINE.TXT", "new"), 0);
  EXPECT_EQ(WriteThrough(files, "Fresh.Txt", "fresh"), 0);
  EXPECT_EQ(Listing(dir), (std::vector<std::string>{"Fresh.Txt", "NOTES.TXT", "zine.txt"}))
      << "replaced under their own names (a z folds as the other letters), the new one as typed";
  EXPECT_EQ(FileContents(dir / "NOTES.TXT"), "new");
  EXPECT_EQ(FileContents(dir / "zine.txt"), "new");
  EXPECT_EQ(FileContents(dir / "Fresh.Txt"), "fresh");
}

}  // namespace
}  // namespace vesk
