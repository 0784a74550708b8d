// What the host writes to standard output after a run: the console's rows, in
// colour on a terminal, black backgrounds as the terminal's own.
#include <gtest/gtest.h>

#include "host/console_output.h"
#include "platform/bios_data_area.h"

namespace vesk {
namespace {

TEST(ConsoleOutput, ColoursWithBlackBackgroundsAsTheTerminalsOwn) {
  Machine machine(".");
  const std::uint8_t row[] = {'H', 0x07, 'i', 0x07, 'Y', 0x1F, 'o', 0x1F};  // grey on black, white on blue
  std::copy(std::begin(row), std::end(row), machine.TextBuffer().begin());
  machine.Bda().Write8(bda::kCursorRow, 1);
  EXPECT_EQ(ConsoleOutput(machine, true),
            "\x1b[0;38;2;170;170;170;49mHi\x1b[0;38;2;255;255;255;48;2;0;0;170mYo\x1b[0m\n");
  EXPECT_EQ(ConsoleOutput(machine, false), "HiYo\n");
}

}  // namespace
}  // namespace vesk
