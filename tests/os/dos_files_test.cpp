// The DOS file services on a Linux file system: code page 437 names as UTF-8 on
// disk, only regular files as data (never a wait on a FIFO), the read-only search
// path behind the current directory, and the files the program reads kept from
// every write (links included). Names whatever their case: dos_names_test.cpp.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <fstream>

#include "platform/os/dos_files.h"
#include "platform/program_halt.h"
#include "tests/support/dos_file_io.h"
#include "tests/support/file_contents.h"
#include "tests/support/magazine_run.h"

namespace vesk {
namespace {

using testing::FileContents;
using testing::ReadThrough;
using testing::WriteThrough;

std::string NotFound() { return "error " + std::to_string(dos_error::kFileNotFound); }

TEST(DosFiles, NamesAreCodePage437ToTheProgramAndUtf8OnDisk) {
  const auto dir = testing::FreshDirectory("caf\u00e9");
  DosFiles files(dir);
  EXPECT_EQ(WriteThrough(files, "caf\x82.txt", "cp437"), 0);  // 82h is é
  EXPECT_EQ(FileContents(dir / "caf\u00e9.txt"), "cp437");
  EXPECT_EQ(ReadThrough(files, "CAF\x82.TXT"), "cp437");
  ASSERT_TRUE(files.CurrentDirectory());
  EXPECT_TRUE(files.CurrentDirectory()->ends_with("caf\x82")) << "the directory in code page 437";
  EXPECT_EQ(DosFiles(testing::FreshDirectory("\u65e5\u672c")).CurrentDirectory(), std::nullopt)
      << "a directory code page 437 cannot show";
}

TEST(DosFiles, OnlyRegularFilesAreDataAndNoneOfTheOthersWaits) {
  const auto dir = testing::FreshDirectory("kinds");
  ASSERT_EQ(::mkfifo((dir / "fifo.dat").c_str(), 0600), 0);
  std::filesystem::create_directory(dir / "dir.dat");
  std::filesystem::create_symlink("/dev/null", dir / "device.dat");
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socket_path = (dir / "socket.dat").string();
  ASSERT_LT(socket_path.size(), sizeof address.sun_path);
  socket_path.copy(address.sun_path, socket_path.size());
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  std::ofstream(dir / "plain.dat") << "data";
  std::filesystem::create_symlink("plain.dat", dir / "link.dat");
  DosFiles files(dir);
  for (const char* name : {"fifo.dat", "dir.dat", "device.dat", "socket.dat"}) {
    EXPECT_EQ(ReadThrough(files, name), NotFound()) << name;
  }
  EXPECT_EQ(ReadThrough(files, "link.dat"), "data") << "a link to a regular file is one";
  ::close(sock);
}

TEST(DosFiles, TheSearchPathIsReadOnlyBehindTheCurrentDirectory) {
  const auto dir = testing::FreshDirectory("here");
  const auto issue = testing::FreshDirectory("issue");
  std::ofstream(issue / "VESK.DAT") << "the issue's";
  std::ofstream(issue / "adsr.mod") << "the issue's module";
  std::ofstream(dir / "adsr.mod") << "my module";
  DosFiles files(dir);
  files.SetSearchPath({issue});
  EXPECT_EQ(ReadThrough(files, "vesk.dat"), "the issue's") << "found behind the current directory";
  EXPECT_EQ(ReadThrough(files, "adsr.mod"), "my module") << "the current directory first";
  EXPECT_EQ(ReadThrough(files, "./vesk.dat"), NotFound()) << "a name with a path is not searched";
  EXPECT_EQ(WriteThrough(files, "article.txt", "exported"), 0);
  EXPECT_EQ(FileContents(dir / "article.txt"), "exported") << "writes land in the current directory";
  EXPECT_FALSE(std::filesystem::exists(issue / "article.txt"));
}

// Every way of naming a file the program reads, and the names that would stand
// in front of one: all refused, nothing changed, nothing left behind.
TEST(DosFiles, AFileTheProgramReadsIsNeverReplacedNorShadowed) {
  const auto dir = testing::FreshDirectory("here");
  const auto issue = testing::FreshDirectory("issue");
  std::ofstream(dir / "vesk.dat") << "the data";
  std::ofstream(issue / "free.mod") << "a module";
  std::filesystem::create_hard_link(dir / "vesk.dat", dir / "hard.txt");
  std::filesystem::create_symlink(dir / "vesk.dat", dir / "soft.txt");
  std::filesystem::create_directory(dir / "sub");
  DosFiles files(dir);
  files.SetSearchPath({issue});
  for (const char* name : {"vesk.dat", "adsr.mod", "free.mod"}) files.ProtectFromWrites(name);
  const std::vector<std::string> refused = {
      "vesk.dat", "./vesk.dat", "VESK.DAT", (dir / "vesk.dat").string(), "sub/../vesk.dat", "hard.txt",
      "soft.txt", "adsr.mod",  // not there yet: it would be read as the module
      "FREE.MOD",              // would stand in front of the search path's
      (issue / "free.mod").string(), (issue / "adsr.mod").string()};
  for (const std::string& name : refused) {
    EXPECT_EQ(WriteThrough(files, name, "export"), dos_error::kSharingViolation) << name;
  }
  EXPECT_EQ(FileContents(dir / "vesk.dat"), "the data");
  EXPECT_EQ(FileContents(issue / "free.mod"), "a module");
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "soft.txt"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 4) << "nothing new";
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(issue), {}), 1) << "nothing new";
  EXPECT_EQ(WriteThrough(files, "sub/vesk.dat", "export"), 0) << "a file of that name elsewhere is not read";
}

}  // namespace
}  // namespace vesk
