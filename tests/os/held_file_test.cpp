// A file held for the run (the data file): every open of its name reads the
// file the first open found, whatever becomes of the name, each handle at its
// own position; a held file written over in place is a read error from then
// on, never its new bytes. Run natively and under wine: on Windows the held
// file must not stop vesk-pack's rename over it either.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <fstream>
#include <functional>

#include "platform/os/dos_files.h"
#include "platform/os/replacing_file.h"
#include "platform/program_halt.h"
#include "tests/support/dos_file_io.h"
#include "tests/support/file_contents.h"
#include "tests/support/magazine_run.h"

namespace vesk {
namespace {

using testing::ReadThrough;

constexpr std::string_view kFirst = "the issue as the run first opened it";

std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// What `count` bytes from `at` read through an open handle, or "error N".
std::string ReadAt(DosFiles& files, DosFiles::Handle handle, std::int64_t at, std::size_t count) {
  std::string bytes(count, '\0');
  std::size_t got = 0;
  if (const int error = files.Seek(handle, at)) return "error " + std::to_string(error);
  if (const int error = files.Read(handle, std::span(reinterpret_cast<std::uint8_t*>(bytes.data()), count), got)) {
    return "error " + std::to_string(error);
  }
  return bytes.substr(0, got);
}

TEST(HeldFiles, EveryOpenReadsTheFileTheFirstFoundWhateverBecomesOfTheName) {
  using Change = std::function<void(const std::filesystem::path&)>;
  const std::vector<std::pair<const char*, Change>> changes = {
      {"rebuilt as vesk-pack writes it (renamed over)",
       [](const auto& path) { ASSERT_EQ(WriteFileReplacing(path, Bytes("rebuilt, and longer than the first")), 0); }},
      {"removed", [](const auto& path) { std::filesystem::remove(path); }},
      {"moved away and another put in its place",
       [](const auto& path) {
         std::filesystem::rename(path, path.parent_path() / "old.dat");
         std::ofstream(path) << "another";
       }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    const auto dir = testing::FreshDirectory("held");
    std::ofstream(dir / "VESK.DAT") << kFirst;
    std::ofstream(dir / "adsr.mod") << "the first module";
    DosFiles files(dir);
    files.HoldForTheRun("vesk.dat");
    DosFiles::Handle first = 0;
    ASSERT_EQ(files.Open("vesk.dat", first), 0);
    ASSERT_EQ(ReadAt(files, first, 0, 3), "the");
    ASSERT_EQ(ReadThrough(files, "adsr.mod"), "the first module");

    change(dir / "VESK.DAT");
    ASSERT_EQ(WriteFileReplacing(dir / "adsr.mod", Bytes("the second module")), 0);

    EXPECT_EQ(ReadThrough(files, "Vesk.Dat"), kFirst) << "a later open, the name in any case";
    DosFiles::Handle second = 0;
    ASSERT_EQ(files.Open("vesk.dat", second), 0);
    EXPECT_EQ(ReadAt(files, second, 4, 5), "issue");
    std::array<std::uint8_t, 4> next{};
    std::size_t count = 0;
    ASSERT_EQ(files.Read(first, next, count), 0);
    EXPECT_EQ(std::string(next.begin(), next.begin() + count), " iss") << "each handle at its own position";
    std::int64_t size = 0;
    EXPECT_EQ(files.Size(second, size), 0);
    EXPECT_EQ(size, static_cast<std::int64_t>(kFirst.size()));
    EXPECT_EQ(ReadAt(files, second, static_cast<std::int64_t>(kFirst.size()) - 2, 9), "it") << "short at its end";
    files.Close(first);
    files.Close(second);
    EXPECT_EQ(ReadThrough(files, "vesk.dat"), kFirst) << "held with no handle open";
    EXPECT_EQ(ReadThrough(files, "adsr.mod"), "the second module") << "a file not held is read by its name";
    EXPECT_EQ(files.WrittenOver(), std::nullopt);
  }
}

// On Windows a file held open is moved aside for the rebuild to take its name;
// it goes once the run lets go of it.
TEST(HeldFiles, ARebuildUnderARunLeavesNothingBesideTheFileOnceTheRunEnds) {
  const auto dir = testing::FreshDirectory("aside");
  std::ofstream(dir / "vesk.dat") << kFirst;
  {
    DosFiles files(dir);
    files.HoldForTheRun("vesk.dat");
    ASSERT_EQ(ReadThrough(files, "vesk.dat"), kFirst);
    ASSERT_EQ(WriteFileReplacing(dir / "vesk.dat", Bytes("rebuilt")), 0);
    EXPECT_EQ(ReadThrough(files, "vesk.dat"), kFirst);
  }
  EXPECT_EQ(testing::FileContents(dir / "vesk.dat"), "rebuilt");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << "the old file gone with the run";
}

TEST(HeldFiles, AHeldFileWrittenOverInPlaceIsAReadErrorNeverItsNewBytes) {
  using Change = std::function<void(const std::filesystem::path&)>;
  const std::vector<std::pair<const char*, Change>> changes = {
      {"a longer file", [](const auto& path) { std::ofstream(path, std::ios::trunc) << kFirst << " and more"; }},
      {"the same length, written a second later",
       [](const auto& path) {
         const auto written = std::filesystem::last_write_time(path);
         std::ofstream(path, std::ios::trunc) << std::string(kFirst.size(), 'x');
         std::filesystem::last_write_time(path, written + std::chrono::seconds(1));
       }},
  };
  const std::string read_error = "error " + std::to_string(dos_error::kDiskRead);
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    const auto dir = testing::FreshDirectory("in-place");
    std::ofstream(dir / "vesk.dat") << kFirst;
    DosFiles files(dir);
    files.HoldForTheRun("VESK.DAT");
    DosFiles::Handle open = 0;
    ASSERT_EQ(files.Open("vesk.dat", open), 0);
    ASSERT_EQ(ReadAt(files, open, 0, 3), "the");

    change(dir / "vesk.dat");

    EXPECT_EQ(ReadAt(files, open, 0, 3), read_error) << "a handle open across the write";
    std::int64_t size = 0;
    EXPECT_EQ(files.Size(open, size), dos_error::kDiskRead);
    EXPECT_EQ(ReadThrough(files, "vesk.dat"), read_error) << "a later open";
    EXPECT_EQ(files.WrittenOver(), dir / "vesk.dat") << "for the host to say so";
  }
}

}  // namespace
}  // namespace vesk
