// The machine's picture in a terminal that speaks kitty's graphics protocol: the
// renderer's 720x400 frame (all the fonts, the 9th column, the blink, the
// cursor), scaled to its placement, sent once as a PNG image placed over the
// cells, then only the bands of lines that changed, as edits of the image.
// State: the picture the terminal holds and where it stands.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "frontends/render/vga_renderer.h"
#include "frontends/terminal/pixel_placement.h"
#include "frontends/terminal/scaled_picture.h"
#include "frontends/terminal/shown_image.h"

namespace vesk {

class KittyPicture {
 public:
  // Appends what brings the terminal's image to `frame`: the whole image the
  // first time (and when it moves), otherwise the changed bands of rows, nothing
  // when none changed.
  void Encode(const FrameView& frame, const PixelPlacement& place, std::string& out);
  // The terminal no longer holds the image (cleared, resized, stopped).
  void Forget() { shown_.Forget(); }

  // What deletes our image and frees its data.
  static std::string DeleteBytes();
  static constexpr int kImageId = 86;

 private:
  void SendWhole(std::string& out);
  void SendRows(RowSpan rows, std::string& out);
  ScaledPicture Scaled() const { return {shown_.Pixels(), place_.width, place_.height}; }

  ShownImage shown_;
  PixelPlacement place_{};
};

// Lines first to end - 1 of `picture` as a PNG, indexed where they have at
// most 256 colours.
std::string PngBytes(const ScaledPicture& picture, int first, int end);

}  // namespace vesk
