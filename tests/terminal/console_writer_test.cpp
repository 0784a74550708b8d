// The closing output on the normal screen: drawn where the shell's cursor stood,
// then drawn again in place only when the rows change, cut at the terminal's width.
#include <gtest/gtest.h>

#include "frontends/terminal/console_writer.h"
#include "platform/os/folder_machine.h"
#include "tests/support/console_fixture.h"

namespace vesk {
namespace {

TEST(ConsoleWriter, DrawsInTheTerminalsColourFormAndAgainInPlaceOnlyOnAChange) {
  FolderMachine machine(".");
  WriteConsoleFixture(machine);
  const ConsoleFixtureRow& row = kConsoleFixtureRows[1];  // 256 colours
  ConsoleWriter writer(*row.colours);
  std::string out;
  writer.Draw(machine.Frame(), 80, out);
  EXPECT_EQ(out, "\r" + std::string(row.row) + "\x1b[K\r\n\x1b[J");
  out.clear();
  writer.Draw(machine.Frame(), 80, out);
  EXPECT_EQ(out, "") << "the same rows again";
  machine.TextBuffer()[0] = 'J';
  writer.Draw(machine.Frame(), 1, out);
  EXPECT_EQ(out, "\r\x1b[1A\x1b[0;38;5;248;49mJ\x1b[0m\x1b[K\r\n\x1b[J") << "up over the row drawn, cut at the width";
}

}  // namespace
}  // namespace vesk
