// The closing output on the normal screen: its colours in the terminal's form,
// black backgrounds as the terminal's own (a light theme shows no black boxes).
#include <gtest/gtest.h>

#include "frontends/terminal/console_writer.h"
#include "platform/bios_data_area.h"

namespace vesk {
namespace {

TEST(ConsoleWriter, BlackBackgroundsAreTheTerminalsOwn) {
  Machine machine(".");
  const std::uint8_t row[] = {'H', 0x07, 'i', 0x07, 'Y', 0x1F, 'o', 0x1F};  // grey on black, white on blue
  std::copy(std::begin(row), std::end(row), machine.TextBuffer().begin());
  machine.Bda().Write8(bda::kCursorRow, 1);
  struct Case {
    ColourMode mode;
    const char* on_black;
    const char* on_blue;
  };
  for (const Case& c : std::vector<Case>{{ColourMode::TrueColour, "\x1b[38;2;170;170;170;49mHi", "\x1b[38;2;255;255;255;48;2;0;0;170mYo"},
                                         {ColourMode::Palette256, "\x1b[38;5;248;49mHi", "\x1b[38;5;231;48;5;19mYo"},
                                         {ColourMode::Palette16, "\x1b[37;49mHi", "\x1b[97;44mYo"}}) {
    std::string out;
    ConsoleWriter(c.mode).Draw(machine.Frame(), 80, out);
    EXPECT_NE(out.find(std::string(c.on_black) + c.on_blue), std::string::npos) << static_cast<int>(c.mode) << out;
  }
}

}  // namespace
}  // namespace vesk
