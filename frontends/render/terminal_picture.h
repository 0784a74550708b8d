// What the terminal is to show for one frame of the machine: 80 x 25 cells of a
// Unicode glyph and two terminal colours, and the cursor. Colours come from the
// attribute through the attribute controller's mode-3 mapping and the DAC, then
// into the colour form the terminal speaks (24-bit, 256 or 16 colours).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/machine.h"

namespace vesk {

// From the richest form to the poorest.
enum class ColourMode { TrueColour, Palette256, Palette16 };

// One colour in the terminal's form: 0xRRGGBB, a 256-colour index, or an ANSI
// colour 0 to 15. kUnknownColour matches nothing.
using TermColour = std::uint32_t;
inline constexpr TermColour kUnknownColour = 0xFFFFFFFF;

TermColour ToTermColour(Rgb666 colour, ColourMode mode);
// What sets the terminal's 16 colours (OSC 4) to the VGA's, so that the
// 16-colour form shows them as they are.
std::string SixteenVgaColours();
// The SGR parameter that sets `colour` as foreground or background ("38;2;r;g;b").
std::string SgrParameter(TermColour colour, ColourMode mode, bool background);

struct TermCell {
  char32_t glyph = 0;
  TermColour fg = kUnknownColour;
  TermColour bg = kUnknownColour;
  friend bool operator==(const TermCell&, const TermCell&) = default;
};

// A blank shows only its background, a full block only its foreground.
constexpr bool ShowsOnlyBackground(char32_t glyph) { return glyph == U' ' || glyph == U'\u00A0'; }
constexpr bool ShowsOnlyForeground(char32_t glyph) { return glyph == U'\u2588'; }

// True when a terminal cell holding `shown` looks like `wanted`.
constexpr bool LooksLike(const TermCell& shown, const TermCell& wanted) {
  if (shown.glyph != wanted.glyph) return false;
  if (ShowsOnlyBackground(wanted.glyph)) return shown.bg == wanted.bg;
  if (ShowsOnlyForeground(wanted.glyph)) return shown.fg == wanted.fg;
  return shown.fg == wanted.fg && shown.bg == wanted.bg;
}

struct TermCursor {
  int column = 0;  // from 0
  int row = 0;
  bool block = false;  // a block from near the top of the cell, else the underline
  friend bool operator==(const TermCursor&, const TermCursor&) = default;
};

struct TermPicture {
  std::array<TermCell, kColumns * kRows> cells{};
  std::optional<TermCursor> cursor;  // none when hidden or off the screen
  bool has_blink = false;            // some cell blinks: the picture changes with the blink phase
};

// The frame as the terminal shows it: NUL as a blank, a blinking character in its
// hidden phase as its background.
TermPicture PictureOf(const FrameView& frame, ColourMode mode);


}  // namespace vesk
