/*
 * Converts a frame's cells and cursor into what a terminal can show, and colours into the escape
 * sequences that select them. PictureOf translates the 16 text colours once through ToTermColour
 * and then only looks them up for each cell. For the poorer forms To256 and To16 pick the nearest
 * colour by squared distance, and SgrParameter later writes the resulting number for the same
 * mode. A TermColour means nothing without its mode, so both calls must be given the same one.
 */
#include "frontends/render/terminal_picture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/cell.h"
#include "platform/cp437.h"

namespace vesk {
namespace {

struct Rgb8 {
  int r, g, b;
};

// The square root is left out, since distances are only compared with each other.
int Distance(const Rgb8& a, const Rgb8& b) {
  return (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b);
}

// The 16 colours in ANSI order (black, red, green, yellow, blue, magenta, cyan,
// white, then the bright ones), as a VGA shows them.
constexpr std::array<Rgb8, 16> kAnsiColours = {{
    {0, 0, 0}, {170, 0, 0}, {0, 170, 0}, {170, 85, 0}, {0, 0, 170}, {170, 0, 170}, {0, 170, 170}, {170, 170, 170},
    {85, 85, 85}, {255, 85, 85}, {85, 255, 85}, {255, 255, 85}, {85, 85, 255}, {255, 85, 255}, {85, 255, 255},
    {255, 255, 255},
}};

// Entries 16 to 255 of the 256-colour form are fixed: a 6x6x6 cube and 24 greys
// (0 to 15 follow the terminal's theme, so they are left alone).
constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};

// A tie stays with the lower level: 115 is 20 from both 95 and 135 and gives 95.
int NearestCubeLevel(int v) {
  int best = 0;
  for (int i = 1; i < 6; ++i) {
    if (std::abs(kCubeLevels[i] - v) < std::abs(kCubeLevels[best] - v)) best = i;
  }
  return best;
}

TermColour To256(const Rgb8& c) {
  const int r = NearestCubeLevel(c.r), g = NearestCubeLevel(c.g), b = NearestCubeLevel(c.b);
  const Rgb8 cube{kCubeLevels[r], kCubeLevels[g], kCubeLevels[b]};
  // The greys run from 8 to 238 in steps of 10, and the + 5 rounds to the nearest: an average of
  // 170 gives (170 - 8 + 5) / 10 = 16, the grey 168. The clamp holds averages near white to the
  // last step.
  const int grey_step = std::clamp(((c.r + c.g + c.b) / 3 - 8 + 5) / 10, 0, 23);
  const Rgb8 grey{8 + 10 * grey_step, 8 + 10 * grey_step, 8 + 10 * grey_step};
  // For (170, 170, 170) the cube offers 175 at distance 75 and the ramp 168 at distance 12, so the
  // result is 232 + 16 = 248. On a tie the cube wins.
  if (Distance(grey, c) < Distance(cube, c)) return static_cast<TermColour>(232 + grey_step);
  // (170, 0, 0) has the levels 3, 0, 0 and becomes 16 + 36 * 3 = 124.
  return static_cast<TermColour>(16 + 36 * r + 6 * g + b);
}

TermColour To16(const Rgb8& c) {
  int best = 0;
  int best_distance = std::numeric_limits<int>::max();
  for (int i = 0; i < 16; ++i) {
    const int d = Distance(kAnsiColours[i], c);
    if (d < best_distance) {
      best = i;
      best_distance = d;
    }
  }
  return static_cast<TermColour>(best);
}

}  // namespace

TermColour ToTermColour(Rgb666 colour, ColourMode mode) {
  const Rgb8 c{SixToEight(colour.r), SixToEight(colour.g), SixToEight(colour.b)};
  switch (mode) {
    case ColourMode::TrueColour: return static_cast<TermColour>(c.r << 16 | c.g << 8 | c.b);
    case ColourMode::Palette256: return To256(c);
    case ColourMode::Palette16: return To16(c);
  }
  return kUnknownColour;
}

std::string SixteenVgaColours() {
  std::string bytes;
  char entry[40];
  for (int i = 0; i < 16; ++i) {
    // The table that To16 measures against, so its choice is right only in a terminal that took
    // these colours or has similar ones.
    const Rgb8& c = kAnsiColours[i];
    std::snprintf(entry, sizeof entry, "\x1b]4;%d;rgb:%02x/%02x/%02x\x1b\\", i, c.r, c.g, c.b);
    bytes += entry;
  }
  return bytes;
}

std::string SgrParameter(TermColour colour, ColourMode mode, bool background) {
  switch (mode) {
    case ColourMode::TrueColour:
      return (background ? "48;2;" : "38;2;") + std::to_string(colour >> 16) + ";" +
             std::to_string((colour >> 8) & 0xFF) + ";" + std::to_string(colour & 0xFF);
    case ColourMode::Palette256: return (background ? "48;5;" : "38;5;") + std::to_string(colour);
    case ColourMode::Palette16: {
      // Colours 0 to 7 are 30 to 37 and 8 to 15 are 90 to 97, with 10 more for a background:
      // colour 9 gives 82 + 9 = 91, or 101 behind the text.
      const int base = (colour < 8 ? 30 : 90 - 8) + (background ? 10 : 0);
      return std::to_string(base + static_cast<int>(colour));
    }
  }
  return {};
}

TermPicture PictureOf(const FrameView& frame, ColourMode mode) {
  std::array<TermColour, 16> colours{};
  for (int i = 0; i < 16; ++i) colours[i] = ToTermColour(frame.dac[kTextColourToDac[i]], mode);
  TermPicture picture;
  for (int i = 0; i < kColumns * kRows; ++i) {
    const auto [ch, attr] = CellAt(frame.screen, i % kColumns, i / kColumns);
    // Noted in both phases, so that a picture with its blinking text hidden still counts as one
    // that will change.
    picture.has_blink = picture.has_blink || attr.Blinks();
    TermCell& cell = picture.cells[i];
    cell.glyph = ch == 0 ? U' ' : Cp437ToUnicode(ch);
    cell.bg = colours[attr.Background()];
    cell.fg = attr.Blinks() && !frame.blink_visible ? cell.bg : colours[attr.Foreground()];
  }
  if (frame.CursorShows()) {
    // The standard shape (lines 13, 14) is the underline; one that covers the
    // lower half of the cell or more shows as a block.
    const bool block = (frame.cursor_lines.start & 0x1F) <= kGlyphBytes / 2;
    picture.cursor = TermCursor{frame.cursor_column, frame.cursor_row, block};
  }
  return picture;
}

}  // namespace vesk
