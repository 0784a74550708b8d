/*
 * Sizes and centres the picture in integer arithmetic, from the output for its place and from the
 * desktop for the opening window.
 */
#include "frontends/sdl/picture_layout.h"

#include <algorithm>

#include "frontends/render/vga_renderer.h"

namespace vesk {
namespace {

constexpr int kMonitorHeight = kPictureWidth * 3 / 4;  // 540: the 4:3 picture at the VGA's width

PictureRect Centred(int width, int height, int w, int h) { return {(width - w) / 2, (height - h) / 2, w, h}; }

// The largest rectangle of proportions aspect_w:aspect_h within width x height.
PictureRect Fit(int width, int height, int aspect_w, int aspect_h) {
  // Cross-multiplied to compare proportions without rounding: 1000x600 at 4:3 gives 3000 > 2400,
  // so the height limits and the picture is 800x600 at x 100.
  if (static_cast<long>(width) * aspect_h <= static_cast<long>(height) * aspect_w) {
    return Centred(width, height, width, static_cast<int>(static_cast<long>(width) * aspect_h / aspect_w));
  }
  return Centred(width, height, static_cast<int>(static_cast<long>(height) * aspect_w / aspect_h), height);
}

}  // namespace

PictureRect PlacePicture(int width, int height, Scaling scaling) {
  if (scaling == Scaling::Monitor4x3) return Fit(width, height, 4, 3);
  const int n = std::min(width / kPictureWidth, height / kPictureHeight);
  // Zero means one picture is too wide or too high for the output, so it is shrunk instead.
  if (n == 0) return Fit(width, height, kPictureWidth, kPictureHeight);
  return Centred(width, height, n * kPictureWidth, n * kPictureHeight);
}

WindowSize DefaultWindowSize(int usable_width, int usable_height, Scaling scaling) {
  const int h = scaling == Scaling::Monitor4x3 ? kMonitorHeight : kPictureHeight;
  // The floor of 1 also covers a usable size of zero or below, as when the desktop's bounds are
  // unknown.
  const int n = std::max(1, std::min(usable_width / kPictureWidth, usable_height / h));
  return {n * kPictureWidth, n * h};
}

}  // namespace vesk
