// The console's rows as terminal text: each colour form, black as the terminal's
// own background, rows cut at a width, blinking characters by the frame's phase.
#include <gtest/gtest.h>

#include "frontends/render/console_text.h"
#include "platform/os/folder_machine.h"
#include "tests/support/console_fixture.h"

namespace vesk {
namespace {

TEST(ConsoleText, EachColourFormAndPlainText) {
  FolderMachine machine(".");
  WriteConsoleFixture(machine);
  for (const ConsoleFixtureRow& c : kConsoleFixtureRows) {
    const ConsoleText text = ConsoleTextOf(machine.Frame(), {.colours = c.colours, .line_end = "|\n"});
    EXPECT_EQ(text.text, std::string(c.row) + "|\n") << static_cast<int>(c.colours.value_or(ColourMode{-1}));
    EXPECT_EQ(text.rows, 1);
  }
}

TEST(ConsoleText, RowsAreCutAtTheWidthAndBlinkByThePhase) {
  FolderMachine machine(".");
  WriteConsoleFixture(machine);
  machine.TextBuffer()[1] = 0x87;  // 'H' blinks
  FrameView frame = machine.Frame();
  frame.blink_visible = false;
  EXPECT_EQ(ConsoleTextOf(frame, {.colours = ColourMode::Palette16, .columns = 3}).text,
            "\x1b[0;30;49mH\x1b[0;37;49mi\x1b[0;97;44mY\x1b[0m\n");
  frame.blink_visible = true;
  EXPECT_EQ(ConsoleTextOf(frame, {.colours = std::nullopt, .columns = 3}).text, "HiY\n");
  EXPECT_EQ(ConsoleTextOf(frame, {.colours = ColourMode::Palette16, .columns = 1}).text, "\x1b[0;37;49mH\x1b[0m\n");
}

TEST(ConsoleText, AnEmptyRowAboveTheCursorStays) {
  FolderMachine machine(".");
  WriteConsoleFixture(machine);
  machine.SetCursorPosition({0, 2});
  EXPECT_EQ(ConsoleTextOf(machine.Frame(), {}).text, "HiYo\n\n");
  EXPECT_EQ(ConsoleTextOf(machine.Frame(), {}).rows, 2);
}

}  // namespace
}  // namespace vesk
