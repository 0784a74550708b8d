// The direct-video text layer and its helpers.
#include <gtest/gtest.h>

#include "format/pipe_codes.h"
#include "platform/pc_keys.h"
#include "screen/text_helpers.h"
#include "screen/text_layer.h"
#include "tests/support/text_layer_fixture.h"

namespace vesk {
namespace {

struct TextLayerTest : testing::TextLayerFixture {};

TEST_F(TextLayerTest, WriteAtRunsOnIntoTheNextRowAndTouchesNoState) {
  text.GotoXY(10, 5);
  // Columns and rows count from 1. A, B and C fill columns 78 to 80 of row 1, and D and E go on at
  // column 1 of row 2, in the attribute passed in.
  text.WriteAt(78, 1, "ABCDE", 0x1F);
  EXPECT_EQ(Char(78, 1), 'A');
  EXPECT_EQ(Char(80, 1), 'C');
  EXPECT_EQ(Char(1, 2), 'D');
  EXPECT_EQ(Char(2, 2), 'E');
  EXPECT_EQ(Attr(2, 2), 0x1F);
  EXPECT_EQ(text.WhereX(), 10);
  EXPECT_EQ(text.TextAttribute(), 7);
  const ScreenBytes before = machine.Screen();
  text.WriteAt(1, 1, "", 0x4F);
  EXPECT_EQ(machine.Screen(), before);
}

TEST_F(TextLayerTest, WriteAtNeverWritesPastTheScreen) {
  text.WriteAt(79, 25, "abcd", 0x1F);
  // Position 0, 0 is one row and one column before the first cell, so both characters fall before
  // the screen.
  text.WriteAt(0, 0, "xy", 0x1F);
  EXPECT_EQ(Char(80, 25), 'b');
  EXPECT_EQ(Char(1, 1), ' ') << "cells before the screen are dropped";
}

TEST(PipeCode, ValuesFollowTheIntegerRule) {
  struct Case {
    const char* two;
    int value;
  };
  // Text that is not a whole number gives 0, even after a good start as in "1x". A leading space
  // is accepted but a trailing one is not, "$" starts a hexadecimal number, and -1 is kept as the
  // byte FFh.
  for (const Case& c : std::vector<Case>{{"07", 7},  {"15", 15}, {"16", 0x10}, {" 7", 7}, {"-1", 0xFF},
                                         {"xy", 0},  {"7 ", 0},  {"$F", 15},   {"$f", 15}, {"$a", 10},
                                         {"+5", 5},  {"  ", 0},  {"-", 0},     {"$", 0},   {"7", 7},
                                         {"", 0},    {"1x", 0}}) {
    EXPECT_EQ(PipeCodeValue(c.two), c.value) << "'" << c.two << "'";
  }
}

TEST_F(TextLayerTest, WritePipeAtSetsAttributesThatCarryOver) {
  text.WritePipeAt(1, 1, "|15AB|07C");
  EXPECT_EQ(Char(1, 1), 'A');
  EXPECT_EQ(Attr(2, 1), 0x0F);
  EXPECT_EQ(Char(3, 1), 'C');
  EXPECT_EQ(Attr(3, 1), 0x07);
  EXPECT_EQ(Char(4, 1), ' ') << "nothing else";
  text.WritePipeAt(1, 3, "|15A");
  // This call has no code of its own, so B takes the 0Fh left by the call before it.
  text.WritePipeAt(1, 4, "B");
  EXPECT_EQ(Attr(1, 4), 0x0F);
  // An unreadable code still takes up its two characters and sets attribute 0, so A lands in
  // column 1.
  text.WritePipeAt(1, 5, "|xyAB");
  EXPECT_EQ(Attr(1, 5), 0x00);
  text.WritePipeAt(1, 6, "X|1");
  text.WritePipeAt(2, 6, "Y");
  EXPECT_EQ(Attr(2, 6), 1) << "a code cut short reads what is there";
  // With nothing after the bar the value is 0, and the next call shows it on Y.
  text.WritePipeAt(1, 7, "X|");
  text.WritePipeAt(2, 7, "Y");
  EXPECT_EQ(Attr(2, 7), 0);
}

TEST_F(TextLayerTest, ClearScreenFillsWithNulInTheTextAttributeAndHomes) {
  text.SetTextAttribute(0x1F);
  text.GotoXY(40, 12);
  text.ClearScreen();
  for (int i = 0; i < kScreenBytes; i += 2) {
    ASSERT_EQ(machine.Screen()[i], 0);
    ASSERT_EQ(machine.Screen()[i + 1], 0x1F);
  }
  EXPECT_EQ(text.WhereX(), 1);
  EXPECT_EQ(text.WhereY(), 1);
}

TEST_F(TextLayerTest, SetTextColorKeepsTheBackgroundAndSetsBlinkFrom16) {
  struct Case {
    std::uint8_t before, colour, after;
  };
  // The low four bits of the colour become the foreground, the background bits stay, and blink is
  // set again from the colour alone. So 17h with 1Eh gives 9Eh, while 9Fh with 7 loses its blink
  // and gives 17h.
  for (const Case& c : std::vector<Case>{{0x9F, 7, 0x17}, {0x17, 0x1E, 0x9E}, {0x07, 16, 0x80}}) {
    text.SetTextAttribute(c.before);
    text.SetTextColor(c.colour);
    EXPECT_EQ(text.TextAttribute(), c.after);
  }
}

TEST_F(TextLayerTest, GotoXYWritesTheBiosCursorBytes) {
  text.GotoXY(10, 5);
  // The BIOS bytes count from 0 and GotoXY from 1, so column 10 and row 5 are stored as 9 and 4.
  EXPECT_EQ(machine.Bda().Read8(0x50), 9);
  EXPECT_EQ(machine.Bda().Read8(0x51), 4);
  EXPECT_EQ(text.WhereX(), 10);
  EXPECT_EQ(text.WhereY(), 5);
}

TEST_F(TextLayerTest, KeyPressedWhileAWordWaitsInTheBuffer) {
  EXPECT_FALSE(text.KeyPressed());
  machine.KeyDown(KeyForChar('a'));
  EXPECT_TRUE(text.KeyPressed());
  EXPECT_EQ(text.ReadKey(), 'a');
  EXPECT_FALSE(text.KeyPressed()) << "the key is still down, but its word is read";
}

TEST_F(TextLayerTest, WaitMsPassesMachineTime) {
  text.WaitMs(0);
  EXPECT_EQ(machine.Now(), 0);
  text.WaitMs(8);
  // The machine's clock counts nanoseconds, so 8 ms are 8,000,000, and the wait of 0 before it
  // must not move the clock.
  EXPECT_EQ(machine.Now(), 8'000'000);
}

TEST(TextHelpers, RepeatUpperPadAndBackslash) {
  EXPECT_EQ(RepeatString("ab", 3), "ababab");
  EXPECT_EQ(RepeatString("ab", 0), "");
  // The result is cut at 255 characters; 255 whole copies would make 765.
  EXPECT_EQ(RepeatString("abc", 255).size(), 255u);
  EXPECT_EQ(UpperCase("abz\x82{"), "ABZ\x82{") << "only a to z";
  EXPECT_EQ(PadRight("abc", 5), "abc  ");
  // PadRight sets the exact width, so longer text is cut to it.
  EXPECT_EQ(PadRight("abcdef", 3), "abc");
  const std::string sep(1, DosFiles::Separator());
  EXPECT_EQ(AddBackslash("/home/x"), "/home/x" + sep);
  EXPECT_EQ(AddBackslash("/home/x" + sep), "/home/x" + sep);
  // An empty path becomes the separator alone, and a path that already ends in one gets no second.
  EXPECT_EQ(AddBackslash(""), sep);
}

}  // namespace
}  // namespace vesk
