// The data file in whole runs: the missing file, and a run-time error below the
// closing banner.
#include <gtest/gtest.h>

#include "tests/support/issue_writer.h"
#include "tests/support/magazine_run.h"

namespace vesk {
namespace {

constexpr const char* kBanner =
    ":: vesk magazine\n:: no bits harmed during the making of this mag...\n\n"
    ":: Example Board BBS / bbs.example.org:2323\n:: https://vesk.example.org/\n";

TEST(StartUp, WithoutTheDataFileSaysSoEndsWithZeroAndKeepsTheLineBelowTheBanner) {
  const auto r = testing::RunMagazine(testing::FreshDirectory("missing"), "");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.console, std::string(kBanner) + "error, vesk.dat not found.\n");
  EXPECT_EQ(r.frames, 1 + 64) << "no intro: only the banner's black retrace and its fade-in";
  EXPECT_EQ(r.typematic, Typematic{}) << "the repeat was never made fast, nor set back";
  EXPECT_FALSE(r.cursor.Hidden());
}

// A file too short for its font area: the names still read, font 5 does not.
TEST(StartUp, AFileShorterThanItsFontAreaEndsWithRunTimeError100BelowTheBanner) {
  struct Case {
    std::size_t size;
    const char* line;
  } cases[] = {
      {2000, "Runtime error 100 at LoadFont vesk.dat:-18701."},
      {100, "Runtime error 100 at LoadFontNames vesk.dat:-121."},
  };
  for (const auto& c : cases) {
    const auto dir = testing::FreshDirectory("short");
    testing::WriteDataFile(dir, std::vector<std::uint8_t>(c.size, 0));
    const auto r = testing::RunMagazine(dir, "");
    EXPECT_EQ(r.exit_code, 100) << c.size;
    EXPECT_EQ(r.console, std::string(kBanner) + c.line + "\n") << c.size;
    EXPECT_EQ(r.typematic, Typematic{}) << "the fast repeat of the run was put back";
    EXPECT_FALSE(r.cursor.Hidden());
  }
}

}  // namespace
}  // namespace vesk
