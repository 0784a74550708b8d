// The machine's picture in a terminal that takes sixel graphics (DA1 lists 4):
// the renderer's frame, scaled by a whole number, drawn at a cell's corner, then
// only the changed bands of text rows drawn again over it, each from the top of
// the terminal cell it starts in (a sixel image starts at the cursor's cell).
// Colours are the frame's own as sixel's percentages (within one level of 255).
// State: the picture the terminal holds and where it stands.
#pragma once

#include <string>

#include "frontends/terminal/kitty_picture.h"
#include "frontends/terminal/shown_image.h"

namespace vesk {

class SixelPicture {
 public:
  // The picture's corner at the cell (place.row, place.column); the pixel offsets
  // within that cell are not used. `cell_height` is the terminal cell's, in pixels.
  void Encode(const FrameView& frame, const PixelPlacement& place, int cell_height, std::string& out);
  void Forget() { shown_.Forget(); }

 private:
  // Lines first to end - 1 of the scaled picture, drawn with their top at the
  // cell (row, the picture's column).
  void Draw(int first_line, int end_line, int row, std::string& out) const;

  ShownImage shown_;
  PixelPlacement place_{};
};

// Lines first to end - 1 of `picture` (720x400) scaled `scale` times, as a sixel
// image.
std::string SixelBytes(std::span<const Pixel> picture, int first_line, int end_line, int scale);

}  // namespace vesk
