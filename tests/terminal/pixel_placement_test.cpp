// Where the picture stands in a terminal's pixels and at what size: whole
// multiples centred, shrunk to fit down to half size, and nothing for what
// cannot be believed (cells larger than 64 x 128, no pixels at all), so that
// no claim of the terminal's makes the picture larger than 5040 x 2800.
#include <gtest/gtest.h>

#include "frontends/terminal/kitty_picture.h"
#include "frontends/terminal/pixel_placement.h"
#include "frontends/terminal/sixel_picture.h"
#include "platform/os/folder_machine.h"
#include "tests/terminal/noisy_screen.h"

namespace vesk {
namespace {

TEST(PixelPlacement, CentredAtTheLargestSizeThatFitsAndNothingBeyondBelief) {
  struct Case {
    TerminalSize size;  // rows, columns, pixels across, pixels down
    std::optional<PixelPlacement> place;
  };
  const std::vector<Case> cases = {
      {{25, 80, 800, 450}, PixelPlacement{720, 400, 1, 4, 0, 7}},  // cells of 10 x 18: 40 pixels left, 25 above
      {{25, 80, 720, 400}, PixelPlacement{720, 400, 0, 0, 0, 0}},
      {{50, 160, 1600, 900}, PixelPlacement{1440, 800, 2, 8, 0, 14}},
      {{50, 160, 1439, 900}, PixelPlacement{720, 400, 13, 44, 7, 16}},  // a pixel short of twice the width
      {{22, 88, 792, 418}, PixelPlacement{720, 400, 0, 4, 0, 9}},        // 88 x 22 cells of 9 x 19 hold 1x
      {{24, 80, 720, 432}, PixelPlacement{720, 400, 0, 0, 0, 16}},       // 80 x 24 of 9 x 18
      // Below 1x: shrunk to the side that is short, the shape kept.
      {{25, 80, 719, 450}, PixelPlacement{719, 399, 1, 0, 0, 7}},
      {{22, 71, 639, 396}, PixelPlacement{639, 355, 1, 0, 0, 2}},  // kitty's default window: 640 x 400 less a pixel
      {{24, 80, 640, 384}, PixelPlacement{640, 355, 0, 0, 0, 14}},  // 80 x 24 of 8 x 16
      {{25, 80, 800, 200}, PixelPlacement{360, 200, 0, 22, 0, 0}},  // half size, by the height
      {{25, 80, 360, 200}, PixelPlacement{360, 200, 0, 0, 0, 0}},
      {{25, 80, 359, 200}, std::nullopt},  // a pixel short of half size
      {{25, 80, 800, 199}, std::nullopt},
      {{1, 1, 10, 20}, std::nullopt},  // a 1 x 1 pane
      {{25, 80, 0, 0}, std::nullopt},  // the terminal says nothing of its pixels
      {{1, 1, 0, 0}, std::nullopt},
      // Cells up to 64 x 128 are believed, larger ones not.
      {{25, 80, 5120, 3200}, PixelPlacement{5040, 2800, 1, 0, 40, 72}},
      {{25, 80, 5200, 3200}, std::nullopt},
      {{25, 80, 5120, 3225}, std::nullopt},
      {{25, 80, 65535, 65535}, std::nullopt},
      {{1, 1, 65535, 65535}, std::nullopt},
      // Large terminals: 7 times at most.
      {{50, 160, 5040, 2800}, PixelPlacement{5040, 2800, 0, 0, 0, 0}},
      {{50, 160, 5760, 3200}, PixelPlacement{5040, 2800, 3, 10, 0, 8}},
      {{500, 1000, 64000, 64000}, PixelPlacement{5040, 2800, 239, 460, 40, 8}},
      {{65535, 65535, 65535, 65535}, PixelPlacement{5040, 2800, 31367, 30247, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PixelPlacementFor(c.size), c.place) << c.size.columns << " x " << c.size.rows << " cells, "
                                                  << c.size.pixel_width << " x " << c.size.pixel_height << " pixels";
  }
}

TEST(PixelPlacement, NoClaimOfTheTerminalsMakesAFrameOfMoreThanAMegabyte) {
  FolderMachine machine(".");
  testing::FillNoisily(machine);  // the most bytes a frame takes
  // The largest picture any claim gives: 65535 x 65535 cells of a pixel each.
  const auto place = PixelPlacementFor({65535, 65535, 65535, 65535});
  ASSERT_TRUE(place);
  std::string kitty, sixel;
  KittyPicture().Encode(machine.Frame(), *place, 1, kitty);
  SixelPicture().Encode(machine.Frame(), *place, 1, sixel);
  EXPECT_LE(kitty.size(), 1'000'000u);
  EXPECT_LE(sixel.size(), 1'000'000u);
}

}  // namespace
}  // namespace vesk
