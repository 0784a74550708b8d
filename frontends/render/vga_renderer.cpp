#include "frontends/render/vga_renderer.h"

#include <array>
#include <bit>
#include <cassert>
#include <cstring>

#include "platform/cell.h"

namespace vesk {
namespace {

// One cell's share of a line of pixels: the 9 pixels as bits (the first pixel
// in bit 8, set bits in the foreground) and the two colour numbers.
struct CellLine {
  unsigned bits;
  int fg;
  int bg;
};
using LineOfCells = std::array<CellLine, kColumns>;

// Draws text rows first_row to end_row - 1 a line of pixels at a time, from the
// top line of first_row on, the cursor included.
template <typename Sink>
void DrawRows(const FrameView& frame, Sink& sink, int first_row, int end_row) {
  const bool cursor_shows = frame.cursor_visible && frame.CursorShows();
  // The scan lines as the CRT controller holds them; a start below the end shows none.
  const int cursor_first = frame.cursor_lines.start & 0x1F;
  const int cursor_last = frame.cursor_lines.end & 0x1F;
  const int cursor_column = cursor_shows ? frame.cursor_column : 0;
  LineOfCells cells;
  std::array<const std::uint8_t*, kColumns> glyphs;  // nullptr: a blinking character in its hidden phase
  std::array<unsigned, kColumns> ninth_masks;
  for (int row = first_row; row < end_row; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const auto [ch, attr] = CellAt(frame.screen, column, row);
      cells[column].fg = attr.Foreground();
      cells[column].bg = frame.bright_backgrounds ? attr.BackgroundNibble() : attr.Background();
      const bool hidden = attr.Blinks() && !frame.bright_backgrounds && !frame.blink_visible;
      glyphs[column] = hidden ? nullptr : &frame.font[ch * kGlyphBytes];
      // Attribute controller register 10h bit 2: the line-drawing characters
      // C0h to DFh repeat their eighth column in the ninth.
      ninth_masks[column] = ch >= 0xC0 && ch <= 0xDF ? 1 : 0;
    }
    for (int y = 0; y < kCellHeight; ++y) {
      for (int column = 0; column < kColumns; ++column) {
        const unsigned bits = glyphs[column] ? glyphs[column][y] : 0;
        cells[column].bits = bits << 1 | (bits & ninth_masks[column]);
      }
      // The cursor's lines fill its cell with the cell's foreground.
      const bool cursor_line = cursor_shows && row == frame.cursor_row && cursor_first <= y && y <= cursor_last;
      const CellLine under = cells[cursor_column];
      if (cursor_line) cells[cursor_column] = {0x1FF, under.fg, under.fg};
      sink.Put((row - first_row) * kCellHeight + y, cells);
      if (cursor_line) cells[cursor_column] = under;
    }
  }
}

// 0x00RRGGBB pixels, lines of kPictureWidth.
struct PixelSink {
  std::array<Pixel, 16> colours;
  Pixel* lines;
  void Put(int line, const LineOfCells& cells) {
    Pixel* out = lines + static_cast<std::size_t>(line) * kPictureWidth;
    for (const CellLine& cell : cells) {
      // Local copies: stores through `out` could alias the colour table.
      const Pixel fg = colours[cell.fg], bg = colours[cell.bg];
      for (int x = 0; x < kCellWidth; ++x) out[x] = cell.bits & (0x100 >> x) ? fg : bg;
      out += kCellWidth;
    }
  }
};

// 4-bit palette indices, two pixels a byte, the first in the high half: two
// cells' 18 pixels fill 9 bytes.
struct NibbleSink {
  const std::array<std::uint8_t, 16>& index_of_colour;
  std::uint8_t* lines;
  // The nibble mask of each glyph byte: 0xF for each set bit, the first pixel highest.
  static constexpr std::array<std::uint32_t, 256> kMasks = [] {
    std::array<std::uint32_t, 256> masks{};
    for (unsigned bits = 0; bits < 256; ++bits) {
      for (int x = 0; x < 8; ++x) masks[bits] |= (bits & (0x80 >> x)) ? 0xFu << (28 - 4 * x) : 0;
    }
    return masks;
  }();
  // A cell's 9 pixels in the low 36 bits, the first highest.
  std::uint64_t Nibbles(const CellLine& cell) const {
    const std::uint32_t fg = index_of_colour[cell.fg], bg = index_of_colour[cell.bg];
    const std::uint32_t mask = kMasks[cell.bits >> 1];
    const std::uint32_t first8 = (mask & fg * 0x11111111u) | (~mask & bg * 0x11111111u);
    return static_cast<std::uint64_t>(first8) << 4 | (cell.bits & 1 ? fg : bg);
  }
  void Put(int line, const LineOfCells& cells) {
    std::uint8_t* out = lines + static_cast<std::size_t>(line) * kPackedLineBytes;
    for (int column = 0; column < kColumns; column += 2, out += kCellWidth) {
      const std::uint64_t even = Nibbles(cells[column]), odd = Nibbles(cells[column + 1]);
      PutBigEndian(out, even << 28 | odd >> 8);
      out[8] = static_cast<std::uint8_t>(odd);
    }
  }
  static void PutBigEndian(std::uint8_t* out, std::uint64_t value) {
    if constexpr (std::endian::native == std::endian::little) value = __builtin_bswap64(value);
    std::memcpy(out, &value, sizeof value);
  }
};

}  // namespace

Pixel DacToPixel(Rgb666 c) {
  return static_cast<Pixel>(SixToEight(c.r)) << 16 | static_cast<Pixel>(SixToEight(c.g)) << 8 | SixToEight(c.b);
}

Pixel TextColourPixel(const FrameView& frame, int colour) { return DacToPixel(frame.dac[kTextColourToDac[colour]]); }

void RenderFrame(const FrameView& frame, std::span<Pixel> pixels) { RenderRows(frame, pixels, 0, kRows); }

void RenderRows(const FrameView& frame, std::span<Pixel> pixels, int first_row, int end_row) {
  assert(pixels.size() >= static_cast<std::size_t>(kPictureWidth * kPictureHeight));
  assert(0 <= first_row && first_row <= end_row && end_row <= kRows);
  PixelSink sink{{}, &pixels[static_cast<std::size_t>(first_row * kCellHeight) * kPictureWidth]};
  for (int i = 0; i < 16; ++i) sink.colours[i] = TextColourPixel(frame, i);
  DrawRows(frame, sink, first_row, end_row);
}

void RenderRowNibbles(const FrameView& frame, const std::array<std::uint8_t, 16>& index_of_colour,
                      std::span<std::uint8_t> lines, int first_row, int end_row) {
  assert(0 <= first_row && first_row <= end_row && end_row <= kRows);
  assert(lines.size() >= static_cast<std::size_t>((end_row - first_row) * kCellHeight * kPackedLineBytes));
  NibbleSink sink{index_of_colour, lines.data()};
  DrawRows(frame, sink, first_row, end_row);
}

}  // namespace vesk
