// A module's credits for a title: the song name, the author from the artist
// field or from the sample names' "composed by" line, no control characters.
#include "sound/module_credits.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

TEST(ModuleCredits, NameTheSongAndItsAuthorWhereTheModuleHasOne) {
  struct Case {
    std::string_view title, artist, message, credits;
  };
  const Case cases[] = {
      {"shades of noise", "", "\nshades of noise\ncomposed by tick\nof vesk", "shades of noise by tick"},
      {"adsr", "Ada", "composed by tick", "adsr by Ada"},  // the module's own field first
      {"adsr", "", "By  Ada \n", "adsr by Ada"},
      {"adsr", "", "a standby loop\nby\nbass", "adsr"},  // no name after "by"; "standby" is no credit
      {"", "Ada", "by tick", ""},                        // nothing to name without a title
      {"  free\x1b]2;x\x07 runner ", "", "", "free ]2;x runner"},
      {"\xc2\x9b" "31m" "armani", "", "", "31marmani"},  // a C1 control in UTF-8
      {"caf\xc3\xa9", "", "", "caf\xc3\xa9"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ModuleCredits(c.title, c.artist, c.message), c.credits) << c.title << " / " << c.message;
  }
}

}  // namespace
}  // namespace vesk
