// The picture at the size a terminal shows it, a line at a time, so that a
// large scale's image is never held whole. At whole multiples of 720x400 each
// pixel is repeated. Below 1x each pixel is the average of the source area it
// covers: a one-pixel stroke then shows, fainter, wherever it falls, where
// dropping pixels (nearest neighbour) would drop one column and one line in
// several, and with them every stroke on them (the stem of an l, a box's
// side). State: the source picture and the size; for a shrink, the columns'
// weights.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "frontends/pacing/frame_schedule.h"
#include "frontends/render/vga_renderer.h"

namespace vesk {

class ScaledPicture {
 public:
  // `picture` is 720x400, row by row; `width` x `height` is a whole multiple of
  // it, or at least half of it in each direction.
  ScaledPicture(std::span<const Pixel> picture, int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Line `y` of the scaled picture, Width() pixels.
  void Line(int y, std::span<Pixel> out) const;
  // The lines that show text rows first to end - 1 (and so change with them):
  // at a shrink, the lines those rows share with their neighbours too.
  struct Lines {
    int first;
    int end;
  };
  Lines LinesOf(RowSpan rows) const;

 private:
  // The source pixels (at most three at half size or more) an output pixel
  // averages, and each one's share.
  struct Taps {
    std::array<int, 3> source{};
    std::array<int, 3> weight{};
  };
  static Taps TapsOf(int out, int source_size, int out_size);
  bool Shrunk() const { return width_ < kPictureWidth; }

  std::span<const Pixel> picture_;
  int width_;
  int height_;
  std::vector<Taps> columns_;
};

// The distinct colours of lines first to end - 1 of `picture`, sorted; none
// when there are more than 256.
std::vector<Pixel> ColoursOf(const ScaledPicture& picture, int first, int end);

}  // namespace vesk
