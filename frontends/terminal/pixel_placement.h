// Where and at what size a terminal that takes images shows the picture, from
// what the terminal says of its cells and pixels, and only what it can believe
// of that: a terminal may claim any pixel size (65535 x 65535 has been seen,
// in TIOCGWINSZ and in answers), and a picture sized from that alone would be
// gigabytes. No state.
#pragma once

#include <optional>

#include "frontends/render/vga_renderer.h"
#include "frontends/terminal/tty_owner.h"

namespace vesk {

// Cells larger than this are not believed: the largest fonts in use stay far
// below (a 4K screen's 80 x 25 cells are 48 x 86), and a larger claim is a
// terminal's mistake.
inline constexpr int kMaxCellWidth = 64;
inline constexpr int kMaxCellHeight = 128;
// The largest whole multiple of 720x400: 7 nearly fills a 5K screen (5040 x
// 2800 of 5120 x 2880). Each step above adds some 25 ms to a whole frame's
// making, in which no key is read, and its bytes grow with it (a noisy screen's
// is 1.2 MB at 8).
inline constexpr int kMaxScale = 7;

// Where the picture stands: centred in the terminal's pixels, `width` x `height`
// of them, its top left corner in the cell (row, column), `x` and `y` pixels in.
struct PixelPlacement {
  int width = kPictureWidth;
  int height = kPictureHeight;
  int row = 0;
  int column = 0;
  int x = 0;
  int y = 0;
  friend bool operator==(const PixelPlacement&, const PixelPlacement&) = default;
};

// At least 1x: the largest whole multiple of 720x400 that fits, up to
// kMaxScale. Below 1x: the picture shrunk to fit, its shape kept, down to half
// size; there a 9x16 cell is 4.5x8 pixels, about the least in which a letter's
// strokes still stand apart, and below it the terminal's own text (where it
// holds 80 x 25 cells) is the more legible. None when the terminal says nothing
// of its pixels, or cells of more than kMaxCellWidth x kMaxCellHeight.
std::optional<PixelPlacement> PixelPlacementFor(const TerminalSize& size);

}  // namespace vesk
