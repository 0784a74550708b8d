// The DOS file services on Windows' own files: names in UTF-8 wide on disk, the
// DOS devices and streams refused, a hard link seen as the file it is, offsets
// past 4 GiB, a replacing rename over an existing file.
#include <gtest/gtest.h>

#include <array>
#include <fstream>

#include "platform/os/dos_files.h"
#include "platform/os/utf8_path.h"
#include "platform/program_halt.h"
#include "tests/support/dos_file_io.h"
#include "tests/support/file_contents.h"
#include "tests/support/magazine_run.h"

#include <windows.h>  // last: its macros (FreeModule) would rename our names

namespace vesk {
namespace {

using testing::WriteThrough;

// The name a program gives is in code page 437 bytes, while the name on disk is Unicode, so the
// check has to reach the file by another route than the one that wrote it.
TEST(WindowsFiles, ACodePage437NameIsWrittenUnderItsUnicodeName) {
  const auto dir = testing::FreshDirectory("cafe");
  DosFiles files(dir);
  ASSERT_EQ(WriteThrough(files, "caf\x82.txt", "article"), 0);  // 82h is é in code page 437
  // C3h A9h is the same letter é in UTF-8. PathFromUtf8 keeps the expectation free of the ANSI
  // code page, in which Windows would otherwise read a narrow path.
  EXPECT_EQ(testing::FileContents(dir / PathFromUtf8("caf\xc3\xa9.txt")), "article");
  DosFiles::Handle handle = 0;
  // Only the ASCII letters change case here. The 82h byte stays as it was, so this says nothing of
  // folding é itself.
  EXPECT_EQ(files.Open("CAF\x82.TXT", handle), 0) << "found whatever its case";
}

// The names cover a device bare, with an extension and in mixed case, and a colon both after one
// letter and after a full file name.
TEST(WindowsFiles, DeviceNamesAndStreamsAreRefusedAndNothingIsWritten) {
  constexpr std::array<std::string_view, 9> kNames = {"CON",      "con.txt", "NUL",   "Prn.log", "AUX",
                                                       "COM1.TXT", "lpt9",   "a:b",   "x.txt:zone"};
  const auto dir = testing::FreshDirectory("devices");
  DosFiles files(dir);
  for (std::string_view name : kNames) {
    EXPECT_EQ(WriteThrough(files, name, "x"), dos_error::kAccessDenied) << name;
  }
  // This has to come before the two writes below, which succeed and leave files in the directory.
  EXPECT_TRUE(std::filesystem::is_empty(dir));
  // COM10 and CONTENT each begin with a device's name, so a check of the first letters alone would
  // wrongly refuse them.
  EXPECT_EQ(WriteThrough(files, "COM10.TXT", "x"), 0) << "only COM1 to COM9 are devices";
  EXPECT_EQ(WriteThrough(files, "CONTENT.TXT", "x"), 0);
}

// Both names lead to one file, so comparing names would miss that writing other.txt touches the
// protected vesk.dat. The refusal has to rest on which file the name leads to.
TEST(WindowsFiles, AHardLinkToAFileTheMagazineReadsIsNotReplaced) {
  const auto dir = testing::FreshDirectory("hardlink");
  std::ofstream(dir / "vesk.dat") << "data";
  // CreateHardLinkW takes the new name first and the existing file second.
  ASSERT_TRUE(CreateHardLinkW((dir / "other.txt").c_str(), (dir / "vesk.dat").c_str(), nullptr));
  DosFiles files(dir);
  files.ProtectFromWrites("VESK.DAT");
  EXPECT_EQ(WriteThrough(files, "other.txt", "export"), dos_error::kSharingViolation);
  EXPECT_EQ(testing::FileContents(dir / "vesk.dat"), "data");
}

TEST(WindowsFiles, AnExportReplacesAnExistingFileWhole) {
  const auto dir = testing::FreshDirectory("replace");
  // The old text is the longer one, so bytes written over it without cutting it short would leave
  // its tail behind "new".
  std::ofstream(dir / "article.txt") << "the old article, longer than the new";
  DosFiles files(dir);
  ASSERT_EQ(WriteThrough(files, "ARTICLE.TXT", "new"), 0);
  EXPECT_EQ(testing::FileContents(dir / "article.txt"), "new");
  // A count of one also shows that ARTICLE.TXT did not become a second entry beside article.txt.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << "no temporary file left";
}

TEST(WindowsFiles, OffsetsPastFourGibibytesHold) {
  const auto dir = testing::FreshDirectory("large");
  // The size is 3221225477 bytes, above the signed 32-bit maximum of 2147483647, so an offset kept
  // in such a type would turn negative. The LL suffix keeps the product itself from overflowing
  // int.
  constexpr std::int64_t kSize = 3LL * 1024 * 1024 * 1024 + 5;  // a 3 GiB module
  {
    // The handle shares nothing, so it must be closed before DosFiles can open the file below.
    const HANDLE h = CreateFileW((dir / "big.mod").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    LARGE_INTEGER end{};
    end.QuadPart = kSize;
    // Moving the pointer and setting the end there gives the file its size without writing its
    // contents.
    ASSERT_TRUE(SetFilePointerEx(h, end, nullptr, FILE_BEGIN) && SetEndOfFile(h));
    CloseHandle(h);
  }
  DosFiles files(dir);
  DosFiles::Handle handle = 0;
  ASSERT_EQ(files.Open("BIG.MOD", handle), 0);
  std::int64_t size = 0;
  ASSERT_EQ(files.Size(handle, size), 0);
  EXPECT_EQ(size, kSize);
  ASSERT_EQ(files.Seek(handle, kSize - 1), 0);
  std::array<std::uint8_t, 4> bytes{};
  std::size_t count = 0;
  ASSERT_EQ(files.Read(handle, bytes, count), 0);
  // The buffer has room for four bytes, so a count of one can only come from the end of the file
  // stopping the read.
  EXPECT_EQ(count, 1u) << "the seek lands one byte before the end";
}

}  // namespace
}  // namespace vesk
