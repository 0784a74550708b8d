#include "frontends/render/vga_renderer.h"

#include <array>
#include <cassert>

namespace vesk {
namespace {

// The VGA BIOS's cursor emulation (on in mode 3) turns a shape given in the
// 8-line cells of older adapters into lines of the 16-line cell when it programs
// the CRT controller:
//  - start after end: from the end line down to the last line (nothing when end is 0);
//  - an end line of 0 to 3: kept as it is, at the top of the cell;
//  - a shape more than two lines tall: a block down to the last line, from the
//    start line when it is 0 to 2, from the middle of the cell otherwise;
//  - a thin shape keeps its thickness and ends one line above the bottom, so the
//    standard 6-7 shows on lines 13 and 14 (the CRT controller's 0Dh-0Eh of mode 3).
// Codes with bits 5 to 7 set go to the controller as they are.
struct CursorLines {
  int first;
  int last;
};

CursorLines ScaledCursor(CursorShape shape) {
  constexpr int kLastLine = kCellHeight - 1;
  const int start = shape.start;
  const int end = shape.end;
  if ((start | end) & 0xE0) return {start & 0x1F, end & 0x1F};
  if (end < start) return end == 0 ? CursorLines{start, end} : CursorLines{end, kLastLine};
  if (end <= 3) return {start, end};
  if (start + 2 < end) return {start > 2 ? kCellHeight / 2 : start, kLastLine};
  return {start - end + kLastLine - 1, kLastLine - 1};
}

}  // namespace

Pixel DacToPixel(Rgb666 c) {
  return static_cast<Pixel>(SixToEight(c.r)) << 16 | static_cast<Pixel>(SixToEight(c.g)) << 8 | SixToEight(c.b);
}

void RenderFrame(const FrameView& frame, std::span<Pixel> pixels) { RenderRows(frame, pixels, 0, kRows); }

void RenderRows(const FrameView& frame, std::span<Pixel> pixels, int first_row, int end_row) {
  assert(pixels.size() >= static_cast<std::size_t>(kPictureWidth * kPictureHeight));
  assert(0 <= first_row && first_row <= end_row && end_row <= kRows);
  std::array<Pixel, 16> colours;
  for (int i = 0; i < 16; ++i) colours[i] = DacToPixel(frame.dac[kTextColourToDac[i]]);

  for (int row = first_row; row < end_row; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const std::uint8_t ch = frame.screen[row * kRowBytes + column * 2];
      const std::uint8_t attr = frame.screen[row * kRowBytes + column * 2 + 1];
      const Pixel fg = colours[attr & 0x0F];
      const Pixel bg = colours[(attr >> 4) & 0x07];
      const bool hidden = (attr & 0x80) && !frame.blink_visible;
      // Attribute controller register 10h bit 2: the line-drawing characters
      // C0h to DFh repeat their eighth column in the ninth.
      const bool line_graphics = ch >= 0xC0 && ch <= 0xDF;
      Pixel* out = &pixels[static_cast<std::size_t>(row * kCellHeight) * kPictureWidth + column * kCellWidth];
      for (int y = 0; y < kCellHeight; ++y, out += kPictureWidth) {
        const std::uint8_t bits = hidden ? 0 : frame.font[ch * kGlyphBytes + y];
        for (int x = 0; x < 8; ++x) out[x] = (bits & (0x80 >> x)) ? fg : bg;
        out[8] = line_graphics && (bits & 1) ? fg : bg;
      }
    }
  }

  if (!frame.cursor_visible || !frame.CursorShows()) return;
  if (frame.cursor_row < first_row || frame.cursor_row >= end_row) return;
  const CursorLines lines = ScaledCursor(frame.cursor_shape);
  const std::uint8_t attr = frame.screen[frame.cursor_row * kRowBytes + frame.cursor_column * 2 + 1];
  const Pixel fg = colours[attr & 0x0F];
  for (int y = lines.first; y <= lines.last && y < kCellHeight; ++y) {
    Pixel* out = &pixels[static_cast<std::size_t>(frame.cursor_row * kCellHeight + y) * kPictureWidth +
                         frame.cursor_column * kCellWidth];
    for (int x = 0; x < kCellWidth; ++x) out[x] = fg;
  }
}

}  // namespace vesk
