/*
 * Checks size arithmetic without opening a window: which scaling a name selects, where the 720x400
 * picture lands in an output, and how large a window a desktop gets. Placement rows share one
 * loop; window sizes are compared call by call. Results are whole pixels, so rounding down is part
 * of what is expected.
 */
#include "frontends/sdl/picture_layout.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>

namespace vesk {

// GoogleTest finds these by argument-dependent lookup, so they stand in vesk itself, not in the
// unnamed namespace.
void PrintTo(const PictureRect& r, std::ostream* os) { *os << r.w << "x" << r.h << " at " << r.x << "," << r.y; }
void PrintTo(const WindowSize& s, std::ostream* os) { *os << s.w << "x" << s.h; }

namespace {

struct Placement {
  int width, height;  // the output
  PictureRect expected;
};

void ExpectPlacements(Scaling scaling, std::initializer_list<Placement> cases) {
  for (const Placement& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    EXPECT_EQ(PlacePicture(c.width, c.height, scaling), c.expected);
  }
}

TEST(ScalingNamed, TakesTheNamesAsWrittenOnly) {
  EXPECT_EQ(ScalingNamed("whole"), Scaling::Whole);
  EXPECT_EQ(ScalingNamed("4:3"), Scaling::Monitor4x3);
  for (const char* name : {"", "Whole", "4:3 ", "4/3", "wholes"}) EXPECT_EQ(ScalingNamed(name), std::nullopt) << name;
}

// An odd remainder puts the spare pixel right or below: 1439 - 720 = 719 gives x 359.
TEST(PlacePicture, WholeScalingTakesTheLargestMultipleThatFitsAndCentresIt) {
  ExpectPlacements(Scaling::Whole, {
      {720, 400, {0, 0, 720, 400}},
      {1440, 800, {0, 0, 1440, 800}},
      {1920, 1080, {240, 140, 1440, 800}},  // 2x: 3x would be 1200 high
      {2160, 1300, {0, 50, 2160, 1200}},    // 3x
      {1439, 1000, {359, 300, 720, 400}},   // one pixel short of 2x
      {1600, 799, {440, 199, 720, 400}},    // one line short of 2x: the height decides
      {3840, 2160, {120, 80, 3600, 2000}},  // 5x
  });
}

// Below 1x the scale is a fraction set by the tighter side: 300 / 400 = 0.75 gives width 540 and x
// 90.
TEST(PlacePicture, WholeScalingShrinksIntoAWindowSmallerThanThePicture) {
  ExpectPlacements(Scaling::Whole, {
      {360, 400, {0, 100, 360, 200}},
      {720, 300, {90, 0, 540, 300}},
  });
}

// The tighter side is filled at whatever ratio that takes: 800 lines give 800 * 4 / 3 = 1066
// columns, and x is (1440 - 1066) / 2 = 187.
TEST(PlacePicture, MonitorScalingKeepsFourToThree) {
  ExpectPlacements(Scaling::Monitor4x3, {
      {720, 540, {0, 0, 720, 540}},
      {1920, 1080, {240, 0, 1440, 1080}},
      {800, 1000, {0, 200, 800, 600}},
      {1440, 800, {187, 0, 1066, 800}},
  });
}

// Here 4:3 also goes by whole multiples, of 720x540: 1376 / 540 gives 2, hence 1440x1080.
TEST(DefaultWindowSize, OpensAtTheLargestMultipleTheDesktopHasRoomFor) {
  EXPECT_EQ(DefaultWindowSize(1920, 1016, Scaling::Whole), (WindowSize{1440, 800}));
  EXPECT_EQ(DefaultWindowSize(1024, 704, Scaling::Whole), (WindowSize{720, 400}));
  EXPECT_EQ(DefaultWindowSize(640, 480, Scaling::Whole), (WindowSize{720, 400})) << "never below one picture";
  EXPECT_EQ(DefaultWindowSize(2560, 1199, Scaling::Whole), (WindowSize{1440, 800})) << "the height decides";
  EXPECT_EQ(DefaultWindowSize(2160, 1620, Scaling::Monitor4x3), (WindowSize{2160, 1620})) << "3x exactly";
  EXPECT_EQ(DefaultWindowSize(1920, 1016, Scaling::Monitor4x3), (WindowSize{720, 540}));
  EXPECT_EQ(DefaultWindowSize(2560, 1376, Scaling::Monitor4x3), (WindowSize{1440, 1080}));
}

}  // namespace
}  // namespace vesk
