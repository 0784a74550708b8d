// What the host writes to standard output after a run: the console's rows in the
// colour form of the terminal it goes to, or plain text; the rows as they stay.
#include <gtest/gtest.h>

#include "host/console_output.h"
#include "platform/os/folder_machine.h"
#include "tests/support/console_fixture.h"
#include "tests/support/manual_frontend.h"

namespace vesk {
namespace {

TEST(ConsoleOutput, FollowsTheTerminalsColourForm) {
  FolderMachine machine(".");
  WriteConsoleFixture(machine);
  for (const ConsoleFixtureRow& c : kConsoleFixtureRows) {
    EXPECT_EQ(ConsoleOutput(machine, c.colours), std::string(c.row) + "\n")
        << static_cast<int>(c.colours.value_or(ColourMode{-1}));
  }
}

TEST(ConsoleOutput, BlinkingTextInItsVisiblePhaseDownToTheBiosCursor) {
  FolderMachine machine(".");
  testing::ManualFrontend frontend;
  machine.Attach(frontend);
  WriteConsoleFixture(machine);
  machine.TextBuffer()[1] = 0x87;  // 'H' blinks
  // The banner stands in its hidden phase when the program ends: it is still written.
  while (machine.Frame().blink_visible) machine.WaitRetrace();
  EXPECT_EQ(ConsoleOutput(machine, ColourMode::Palette16), std::string(kConsoleFixtureRows[2].row) + "\n");
  machine.Bda().Write8(bda::kCursorRow, 2);
  EXPECT_EQ(ConsoleOutput(machine, std::nullopt), "HiYo\n\n");
}

}  // namespace
}  // namespace vesk
