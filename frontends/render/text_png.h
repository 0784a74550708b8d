// Text screens as indexed PNG pictures of the VGA's drawing, written a text row
// at a time (16 lines of pixels held, never the picture): the palette holds the
// colours that the cells' attributes name, as the DAC shows them.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "frontends/render/png_writer.h"
#include "frontends/render/vga_renderer.h"

namespace vesk {

// A set of colour numbers 0-15, bit n for colour n.
using ColourSet = std::uint16_t;

// The foreground and background colour numbers of the attributes of `cells`
// (character and attribute bytes).
ColourSet ColoursNamed(std::span<const std::uint8_t> cells, bool bright_backgrounds);

// The palette of a text picture: each colour of `used` as the frame's DAC shows
// it, colours that look the same merged into one entry.
struct TextPalette {
  std::vector<Pixel> colours;
  std::array<std::uint8_t, 16> index_of_colour{};  // the entry of each colour number
};
TextPalette PaletteOf(const FrameView& frame, ColourSet used);

class TextPng {
 public:
  // At most 16 colours, so always 4 bits: the renderer packs two pixels a byte.
  static constexpr int kIndexBits = 4;

  // A picture of `text_rows` rows of 80 cells into `out`, a path or an open
  // stream as PngWriter takes them.
  template <typename Out>
  TextPng(const Out& out, int text_rows, TextPalette palette)
      : png_(out, kPictureWidth, text_rows * kCellHeight, palette.colours, kIndexBits),
        index_of_colour_(palette.index_of_colour),
        lines_(static_cast<std::size_t>(kCellHeight) * kPackedLineBytes) {}

  // The next rows of the picture: the frame's rows first_row to end_row - 1.
  void Write(const FrameView& frame, int first_row, int end_row);
  // Ends the file; false (errno set) when it could not be written whole.
  bool Finish() { return png_.Finish(); }

 private:
  PngWriter png_;
  std::array<std::uint8_t, 16> index_of_colour_;
  std::vector<std::uint8_t> lines_;  // one text row, packed
};

// The frame as the screen shows it, 720x400.
bool WriteFramePng(const std::filesystem::path& path, const FrameView& frame);

}  // namespace vesk
