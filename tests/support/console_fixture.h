// The closing output's tests share one console: "Hi" light grey on black and "Yo"
// white on blue on the top row, the cursor on the row below; and what each colour
// form writes for that row (black as the terminal's own background, 49).
#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "frontends/render/terminal_picture.h"
#include "platform/machine.h"

namespace vesk {

inline void WriteConsoleFixture(Machine& machine) {
  const std::uint8_t row[] = {'H', 0x07, 'i', 0x07, 'Y', 0x1F, 'o', 0x1F};
  std::copy(std::begin(row), std::end(row), machine.TextBuffer().begin());
  machine.SetCursorPosition({0, 1});
}

struct ConsoleFixtureRow {
  std::optional<ColourMode> colours;  // none: plain text
  std::string_view row;               // before the line's end
};

inline constexpr std::array<ConsoleFixtureRow, 4> kConsoleFixtureRows = {{
    {ColourMode::TrueColour, "\x1b[0;38;2;170;170;170;49mHi\x1b[0;38;2;255;255;255;48;2;0;0;170mYo\x1b[0m"},
    {ColourMode::Palette256, "\x1b[0;38;5;248;49mHi\x1b[0;38;5;231;48;5;19mYo\x1b[0m"},
    {ColourMode::Palette16, "\x1b[0;37;49mHi\x1b[0;97;44mYo\x1b[0m"},
    {std::nullopt, "HiYo"},
}};

}  // namespace vesk
