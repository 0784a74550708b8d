// The progress bar: how many cells each percentage fills.
#include <gtest/gtest.h>

#include "tests/support/text_layer_fixture.h"
#include "ui/progress_bar.h"

namespace vesk {
namespace {

struct ProgressBarTest : testing::TextLayerFixture {};

TEST_F(ProgressBarTest, InitDrawsTheDefaultEmptyBar) {
  ProgressBar bar;
  InitProgressBar(text, 38, 23, 33, bar);
  for (int c = 38; c <= 71; ++c) {
    EXPECT_EQ(Char(c, 23), '.') << c;
    EXPECT_EQ(Attr(c, 23), 8) << c;
  }
  EXPECT_EQ(Char(37, 23), ' ');
  EXPECT_EQ(Char(72, 23), ' ');
  EXPECT_EQ(bar.full_char, '#');
  EXPECT_EQ(bar.full_attr, 15);
}

TEST_F(ProgressBarTest, FillsCellsForEachPercentage) {
  struct Case {
    std::uint8_t percent;
    int full_cells;
  };
  ProgressBar bar;
  InitProgressBar(text, 38, 23, 33, bar);
  bar.full_char = 0xDF;
  bar.empty_char = 0xDF;
  bar.full_attr = 7;
  for (const Case& c : std::vector<Case>{{0, 1}, {17, 6}, {50, 17}, {99, 33}, {100, 34}, {17, 6}}) {
    DrawProgressBar(text, c.percent, bar);
    for (int column = 38; column <= 71; ++column) {
      const bool full = column < 38 + c.full_cells;
      EXPECT_EQ(Char(column, 23), 0xDF) << int{c.percent} << "% column " << column;
      EXPECT_EQ(Attr(column, 23), full ? 7 : 8) << int{c.percent} << "% column " << column;
    }
    EXPECT_EQ(Char(72, 23), ' ') << "nothing past the bar";
    EXPECT_EQ(text.TextAttribute(), 7) << "left at the filled colour";
  }
}

TEST(RoundedPercent, IsExactWithHalvesToEven) {
  struct Case {
    std::int64_t part, whole;
    int percent;
  };
  const std::vector<Case> cases = {
      {23, 40, 58},    // 57.5; a double gives 57.4999... and 57
      {46, 80, 58},    // the same share, larger
      {207, 360, 58},  // and larger still
      {109, 200, 54},  // 54.5; a double gives 54.50000...1 and 55
      {1, 8, 12},      // 12.5 to the even 12
      {3, 8, 38},      // 37.5 to the even 38
      {17, 40, 42},    // 42.5 to the even 42
      {1, 3, 33},      {2, 3, 67}, {17, 100, 17},
      {199, 200, 100},  // 99.5 to the even 100
      {40, 40, 100},   {41, 40, 100},  // past the end: 100
      {5, 0, 100},     // no rows at all
      {2'147'483'646, 2'147'483'647, 100}, {1'073'741'823, 2'147'483'647, 50},  // no overflow
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RoundedPercent(c.part, c.whole), c.percent) << c.part << " of " << c.whole;
  }
}

}  // namespace
}  // namespace vesk
