/*
 * Computes a frame's lines at another size, one at a time, so no scaled copy of the whole is held.
 * Whole multiples repeat source pixels; a shrunk picture averages them by the area each covers.
 * The constructor works out the column weights once, Line adds a line's row weights, and ColoursOf
 * runs Line over a range to gather its palette. The source pixels are only viewed, so they must
 * outlive the object.
 */
#include "frontends/terminal/scaled_picture.h"

#include <algorithm>

#include "frontends/render/png_writer.h"

namespace vesk {

ScaledPicture::ScaledPicture(std::span<const Pixel> picture, int width, int height)
    : picture_(picture), width_(width), height_(height) {
  if (!Shrunk()) return;
  columns_.resize(static_cast<std::size_t>(width));
  for (int x = 0; x < width; ++x) columns_[static_cast<std::size_t>(x)] = TapsOf(x, kPictureWidth, width);
}

// Output pixel `out` spans [out * source_size, (out + 1) * source_size) in units
// where source pixel i spans [i * out_size, (i + 1) * out_size): the overlaps
// are whole numbers and add up to source_size.
ScaledPicture::Taps ScaledPicture::TapsOf(int out, int source_size, int out_size) {
  // Shrinking 720 to 400, output 1 spans 720 to 1440 and takes 80, 400 and 240 of sources 1, 2 and
  // 3, together 720. Three taps suffice only down to half size.
  Taps taps;
  const long start = static_cast<long>(out) * source_size, end = start + source_size;
  int k = 0;
  for (long i = start / out_size; i * out_size < end && k < 3; ++i, ++k) {
    taps.source[k] = static_cast<int>(i);
    taps.weight[k] = static_cast<int>(std::min((i + 1) * out_size, end) - std::max(i * out_size, start));
  }
  return taps;
}

void ScaledPicture::Line(int y, std::span<Pixel> out) const {
  if (!Shrunk()) {
    const int scale = width_ / kPictureWidth;
    const auto source = picture_.subspan(static_cast<std::size_t>(y / scale * kPictureWidth), kPictureWidth);
    for (int x = 0; x < width_; ++x) out[x] = source[x / scale];
    return;
  }
  const Taps rows = TapsOf(y, kPictureHeight, height_);
  // Even white sums to 255 * 288000 = 73440000, which fits 32 bits.
  constexpr unsigned kTotal = kPictureWidth * kPictureHeight;  // the weights' sum
  for (int x = 0; x < width_; ++x) {
    const Taps& columns = columns_[static_cast<std::size_t>(x)];
    unsigned sums[3] = {};
    for (int r = 0; r < 3 && rows.weight[r] > 0; ++r) {
      const Pixel* line = &picture_[static_cast<std::size_t>(rows.source[r] * kPictureWidth)];
      for (int c = 0; c < 3 && columns.weight[c] > 0; ++c) {
        const Pixel p = line[columns.source[c]];
        const auto w = static_cast<unsigned>(rows.weight[r] * columns.weight[c]);
        for (int k = 0; k < 3; ++k) sums[k] += (p >> (8 * k) & 0xFF) * w;
      }
    }
    Pixel p = 0;
    // Adding half the total rounds to nearest.
    for (int k = 0; k < 3; ++k) p |= static_cast<Pixel>((sums[k] + kTotal / 2) / kTotal) << (8 * k);
    out[x] = p;
  }
}

ScaledPicture::Lines ScaledPicture::LinesOf(RowSpan rows) const {
  const long first = static_cast<long>(rows.first) * kCellHeight * height_;
  const long end = static_cast<long>(rows.end) * kCellHeight * height_;
  return {static_cast<int>(first / kPictureHeight), static_cast<int>((end + kPictureHeight - 1) / kPictureHeight)};
}

std::vector<Pixel> ColoursOf(const ScaledPicture& picture, int first, int end) {
  // Gathered after scaling, since averaging makes colours the source lacks.
  PaletteGatherer gatherer;
  std::vector<Pixel> line(static_cast<std::size_t>(picture.Width()));
  for (int y = first; y < end; ++y) {
    picture.Line(y, line);
    gatherer.Add(line);
  }
  return gatherer.Palette();
}

}  // namespace vesk
