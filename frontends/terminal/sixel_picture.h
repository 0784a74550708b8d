// The machine's picture in a terminal that takes sixel graphics (DA1 lists 4):
// the renderer's frame, scaled to its placement, drawn at a cell's corner, then
// only the changed bands of lines drawn again over it, each from the top of the
// terminal cell it starts in (a sixel image starts at the cursor's cell).
// Colours are the frame's own as sixel's percentages (within one level of 255).
// State: the picture the terminal holds and where it stands.
#pragma once

#include <string>

#include "frontends/terminal/pixel_placement.h"
#include "frontends/terminal/scaled_picture.h"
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

// Lines first to end - 1 of `picture` as a sixel image. A shrink's averages
// may have more colours than the 256 registers terminals give: the 256 most
// frequent are then kept as they are (the text colours among them) and the
// rest drawn in the nearest of those.
std::string SixelBytes(const ScaledPicture& picture, int first_line, int end_line);

}  // namespace vesk
