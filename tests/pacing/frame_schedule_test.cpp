/*
 * Checks at which retrace an unchanged text screen next looks different, and which rows have to be
 * redrawn then. Each test starts from a machine with its cursor hidden, turns on a cursor or
 * blinking cells, and asks about the view that Frame gives. In these cases the cursor changes
 * every 8 frames and blinking text every 16; no value means that no frame is needed.
 */
#include "frontends/pacing/frame_schedule.h"

#include <gtest/gtest.h>

#include "platform/os/folder_machine.h"

namespace vesk {
namespace {

class FrameScheduleTest : public ::testing::Test {
 protected:
  FrameScheduleTest() { machine_.SetCursorShape({0x20, 0}); }
  FolderMachine machine_{"."};
};

TEST_F(FrameScheduleTest, AStillScreenWithoutCursorOrBlinkingNeedsNoNewFrame) {
  EXPECT_EQ(NextPhaseChange(machine_.Frame(), 0), std::nullopt);
  EXPECT_EQ(NextPhaseChange(machine_.Frame(), 1234), std::nullopt);
}

TEST_F(FrameScheduleTest, AShownCursorNeedsAFrameAtEachOfItsPhases) {
  machine_.SetCursorShape({6, 7});
  // The answer lies strictly after the frame asked about: 0 and 7 both give 8, while 8 itself
  // gives 16.
  EXPECT_EQ(NextPhaseChange(machine_.Frame(), 0), 8);
  EXPECT_EQ(NextPhaseChange(machine_.Frame(), 7), 8);
  EXPECT_EQ(NextPhaseChange(machine_.Frame(), 8), 16);
}

TEST_F(FrameScheduleTest, ACursorOffTheScreenNeedsNone) {
  machine_.SetCursorShape({6, 7});
  // Rows count from 0, so kRows is the first one below the screen.
  machine_.SetCursorPosition({0, kRows});
  EXPECT_EQ(NextPhaseChange(machine_.Frame(), 0), std::nullopt);
}

TEST_F(FrameScheduleTest, ABlinkingCharacterNeedsAFrameAtEachBlinkPhase) {
  // The last byte of the buffer is the attribute of the last cell, and its top bit makes the cell
  // blink, so the search has to reach the very end.
  machine_.TextBuffer()[kScreenBytes - 1] = 0x8F;
  EXPECT_EQ(NextPhaseChange(machine_.Frame(), 3), 16);
  EXPECT_EQ(NextPhaseChange(machine_.Frame(), 16), 32);
  machine_.SetCursorShape({6, 7});
  EXPECT_EQ(NextPhaseChange(machine_.Frame(), 3), 8) << "the sooner of the two";
}

TEST_F(FrameScheduleTest, APhaseChangeRedrawsOnlyTheRowsItAlters) {
  machine_.TextBuffer()[3 * kRowBytes + 1] = 0x8F;   // row 3 blinks
  // Offset 9 is the attribute of column 4, two bytes to a cell, so blinking is found away from the
  // first column too.
  machine_.TextBuffer()[20 * kRowBytes + 9] = 0x8F;  // and row 20
  machine_.SetCursorShape({6, 7});
  machine_.SetCursorPosition({0, 10});
  const FrameView view = machine_.Frame();
  EXPECT_EQ(PhaseRows(view, false, true), (RowSpan{10, 11}));
  // The span's end is exclusive and there is one span only, so rows 3 and 20 give 3 to 21 with the
  // still rows between them. The cursor's row 10 already lies inside, so adding its phase below
  // changes nothing.
  EXPECT_EQ(PhaseRows(view, true, false), (RowSpan{3, 21}));
  EXPECT_EQ(PhaseRows(view, true, true), (RowSpan{3, 21}));
  EXPECT_EQ(PhaseRows(view, false, false), RowSpan{});
  machine_.SetCursorShape({0x20, 0});
  EXPECT_EQ(PhaseRows(machine_.Frame(), false, true), RowSpan{}) << "a hidden cursor alters nothing";
}

}  // namespace
}  // namespace vesk
