// A board's config: each key read, the defaults kept for the keys left out,
// and each mistake named.
#include <gtest/gtest.h>

#include "host/board.h"

namespace vesk {
namespace {

// Two configs set two keys each, so all four settings are read once. The untouched ones are
// compared with a default-constructed BoardSettings, so a changed default does not break the test.
TEST(BoardSettings, EachKeyIsReadAndTheOthersKeepTheirDefaults) {
  std::string error;
  const auto s = ParseBoardSettings("idle_seconds = 90\ncpu_seconds = 30\n", error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->idle_seconds, 90);
  EXPECT_EQ(s->cpu_seconds, 30);
  const BoardSettings defaults;
  EXPECT_EQ(s->session_seconds, defaults.session_seconds);
  EXPECT_EQ(s->address_space_mib, defaults.address_space_mib);
  const auto all = ParseBoardSettings("session_seconds = 60\naddress_space_mib = 300\n", error);
  ASSERT_TRUE(all) << error;
  EXPECT_EQ(all->session_seconds, 60);
  EXPECT_EQ(all->address_space_mib, 300);
}

TEST(BoardSettings, AMistakeIsNamed) {
  struct Case {
    const char* toml;
    const char* says;
  };
  // 99999999999 is a valid TOML integer but too large for 32 bits, and it gets the same message as
  // a fraction or a string. A table header counts as an unknown key itself, whatever keys stand
  // under it.
  for (const Case& c : {Case{"idle_seconds = ", "not TOML (line 1)"},
                        Case{"idle_minutes = 5", "unknown key idle_minutes"},
                        Case{"idle_seconds = 0", "idle_seconds takes a whole number from 1"},
                        Case{"session_seconds = -5", "session_seconds takes a whole number from 1"},
                        Case{"cpu_seconds = 2.5", "cpu_seconds takes a whole number"},
                        Case{"address_space_mib = \"512\"", "address_space_mib takes a whole number"},
                        Case{"address_space_mib = 99999999999", "address_space_mib takes a whole number"},
                        Case{"[limits]\nidle_seconds = 5", "unknown key limits"}}) {
    // Fresh for each case, so an earlier message cannot satisfy the search.
    std::string error;
    EXPECT_FALSE(ParseBoardSettings(c.toml, error)) << c.toml;
    // Only a part is looked for, so the message may say more around it.
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace vesk
