/*
 * Writes text screens as 4-bit indexed PNGs without going through pixels. ColoursNamed collects
 * the colour numbers in use, PaletteOf gives them palette entries, and TextPng renders each text
 * row straight to packed indices in lines_, which it reuses for the next row.
 */
#include "frontends/render/text_png.h"

#include <algorithm>

#include "platform/cell.h"

namespace vesk {

ColourSet ColoursNamed(std::span<const std::uint8_t> cells, bool bright_backgrounds) {
  ColourSet used = 0;
  for (std::size_t at = 1; at < cells.size(); at += kCellBytes) {
    const Attribute attr(cells[at]);
    const int background = bright_backgrounds ? attr.BackgroundNibble() : attr.Background();
    // Attribute 0x1F, white on blue, sets bits 15 and 1: 0x8002.
    used |= static_cast<ColourSet>(1u << attr.Foreground() | 1u << background);
  }
  return used;
}

TextPalette PaletteOf(const FrameView& frame, ColourSet used) {
  TextPalette palette;
  for (int colour = 0; colour < 16; ++colour) {
    if (!(used >> colour & 1)) continue;
    const Pixel pixel = TextColourPixel(frame, colour);
    const auto same = std::ranges::find(palette.colours, pixel);
    // For a new colour, same is the end, so the index is the current size, the place push_back is
    // about to fill.
    palette.index_of_colour[colour] = static_cast<std::uint8_t>(same - palette.colours.begin());
    if (same == palette.colours.end()) palette.colours.push_back(pixel);
  }
  // PngWriter takes an empty palette for RGB, which packed indices cannot be written to, so one
  // entry is kept even when no colour is used.
  if (palette.colours.empty()) palette.colours.push_back(TextColourPixel(frame, 0));
  return palette;
}

void TextPng::Write(const FrameView& frame, int first_row, int end_row) {
  const std::span<const std::uint8_t> lines(lines_);
  for (int row = first_row; row < end_row; ++row) {
    RenderRowNibbles(frame, index_of_colour_, lines_, row, row + 1);
    for (int y = 0; y < kCellHeight; ++y) png_.WritePackedIndices(lines.subspan(y * kPackedLineBytes, kPackedLineBytes));
  }
}

bool WriteFramePng(const std::filesystem::path& path, const FrameView& frame) {
  TextPng png(path, kRows, PaletteOf(frame, ColoursNamed(frame.screen, frame.bright_backgrounds)));
  png.Write(frame, 0, kRows);
  return png.Finish();
}

}  // namespace vesk
