#include "frontends/render/vga_renderer.h"

#include <array>
#include <cassert>

#include "platform/cell.h"

namespace vesk {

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
      const auto [ch, attr] = CellAt(frame.screen, column, row);
      const Pixel fg = colours[attr.Foreground()];
      const Pixel bg = colours[attr.Background()];
      const bool hidden = attr.Blinks() && !frame.blink_visible;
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
  // The scan lines as the CRT controller holds them; a start below the end shows none.
  const int first_line = frame.cursor_lines.start & 0x1F;
  const int last_line = frame.cursor_lines.end & 0x1F;
  const Pixel fg = colours[CellAt(frame.screen, frame.cursor_column, frame.cursor_row).attr.Foreground()];
  for (int y = first_line; y <= last_line && y < kCellHeight; ++y) {
    Pixel* out = &pixels[static_cast<std::size_t>(frame.cursor_row * kCellHeight + y) * kPictureWidth +
                         frame.cursor_column * kCellWidth];
    for (int x = 0; x < kCellWidth; ++x) out[x] = fg;
  }
}

}  // namespace vesk
