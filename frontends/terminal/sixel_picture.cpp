#include "frontends/terminal/sixel_picture.h"

#include <algorithm>

#include "frontends/render/png_writer.h"

namespace vesk {
namespace {

// 0-255 as sixel's 0-100 per cent.
int Percent(unsigned v) { return static_cast<int>((v * 100 + 127) / 255); }

// A run of one sixel character: repeated with !N where that is shorter.
void AppendRun(char c, int count, std::string& out) {
  if (count > 3) {
    out += '!' + std::to_string(count) + c;
  } else {
    out.append(static_cast<std::size_t>(count), c);
  }
}

}  // namespace

std::string SixelBytes(std::span<const Pixel> picture, int first_line, int end_line, int scale) {
  const std::span<const Pixel> pixels =
      picture.subspan(static_cast<std::size_t>(first_line / scale * kPictureWidth),
                      static_cast<std::size_t>(((end_line + scale - 1) / scale - first_line / scale) * kPictureWidth));
  PaletteGatherer gatherer;
  gatherer.Add(pixels);
  const std::vector<Pixel> palette = gatherer.Palette();
  const int width = kPictureWidth * scale, height = end_line - first_line;
  // P2 = 1: pixels no colour is given keep what is under them.
  std::string out = "\x1bP0;1;0q\"1;1;" + std::to_string(width) + ";" + std::to_string(height);
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const Pixel p = palette[i];
    // Appended piece by piece: GCC 12 warns falsely on a literal put before a temporary string.
    out += '#';
    out += std::to_string(i);
    out += ";2;";
    out += std::to_string(Percent(p >> 16 & 0xFF));
    out += ';';
    out += std::to_string(Percent(p >> 8 & 0xFF));
    out += ';';
    out += std::to_string(Percent(p & 0xFF));
  }
  auto colour_at = [&](int x, int y) {
    const Pixel p = picture[static_cast<std::size_t>(((first_line + y) / scale) * kPictureWidth + x / scale)];
    return static_cast<int>(std::lower_bound(palette.begin(), palette.end(), p) - palette.begin());
  };
  std::vector<std::uint8_t> bits(static_cast<std::size_t>(width));
  std::vector<bool> used(palette.size());
  for (int top = 0; top < height; top += 6) {
    std::fill(used.begin(), used.end(), false);
    for (int y = top; y < std::min(top + 6, height); ++y) {
      for (int x = 0; x < width; ++x) used[static_cast<std::size_t>(colour_at(x, y))] = true;
    }
    bool first = true;
    for (std::size_t c = 0; c < palette.size(); ++c) {
      if (!used[c]) continue;
      if (!first) out += '$';  // back to the start of this band for the next colour
      first = false;
      out += '#';
      out += std::to_string(c);
      for (int x = 0; x < width; ++x) {
        std::uint8_t b = 0;
        for (int k = 0; k < 6 && top + k < height; ++k) {
          if (colour_at(x, top + k) == static_cast<int>(c)) b = static_cast<std::uint8_t>(b | 1 << k);
        }
        bits[static_cast<std::size_t>(x)] = b;
      }
      int end = width;
      while (end > 0 && bits[static_cast<std::size_t>(end - 1)] == 0) --end;
      for (int x = 0; x < end;) {
        int run = 1;
        while (x + run < end && bits[static_cast<std::size_t>(x + run)] == bits[static_cast<std::size_t>(x)]) ++run;
        AppendRun(static_cast<char>(63 + bits[static_cast<std::size_t>(x)]), run, out);
        x += run;
      }
    }
    out += '-';
  }
  return out + "\x1b\\";
}

void SixelPicture::Draw(int first_line, int end_line, int row, std::string& out) const {
  // The cursor stays beside the image's last line (8452), so an image that ends
  // at the screen's foot does not scroll it.
  out += "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(place_.column + 1) + "H\x1b[?8452h";
  out += SixelBytes(shown_.Pixels(), first_line, end_line, place_.scale);
  out += "\x1b[?8452l";
}

void SixelPicture::Encode(const FrameView& frame, const PixelPlacement& place, int cell_height, std::string& out) {
  if (place != place_) shown_.Forget();
  const bool whole = !shown_.Held();
  place_ = place;
  const std::vector<RowSpan> changed = shown_.Update(frame);
  if (whole) {
    Draw(0, kPictureHeight * place.scale, place.row, out);
    return;
  }
  for (const RowSpan& rows : changed) {
    // From the top of the terminal cell the band's first line falls in.
    const int cell = rows.first * kCellHeight * place.scale / cell_height;
    Draw(cell * cell_height, rows.end * kCellHeight * place.scale, place.row + cell, out);
  }
}

}  // namespace vesk
