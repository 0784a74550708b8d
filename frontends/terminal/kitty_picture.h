// The machine's picture in a terminal that speaks kitty's graphics protocol: the
// renderer's 720x400 frame (all the fonts, the 9th column, the blink, the
// cursor), scaled by a whole number, sent once as a PNG image placed over the
// cells, then only the bands of text rows that changed, as edits of the image.
// State: the picture the terminal holds and where it stands.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "frontends/render/vga_renderer.h"
#include "frontends/terminal/shown_image.h"
#include "frontends/terminal/tty_owner.h"

namespace vesk {

// Where the picture stands: centred in the terminal's pixels, at `scale` times
// 720x400, its top left corner in the cell (row, column), `x` and `y` pixels in.
struct PixelPlacement {
  int scale = 1;
  int row = 0;
  int column = 0;
  int x = 0;
  int y = 0;
  friend bool operator==(const PixelPlacement&, const PixelPlacement&) = default;
};

// The largest whole multiple that fits; none when 720x400 does not, or the
// terminal says nothing of its pixels.
std::optional<PixelPlacement> PixelPlacementFor(const TerminalSize& size);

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
  void SendWhole(const PixelPlacement& place, std::string& out);
  void SendRows(RowSpan rows, std::string& out);

  ShownImage shown_;
  PixelPlacement place_{};
};

// `pixels` (720 wide, whole text rows) as a PNG of `scale` times its size,
// indexed where it has at most 256 colours.
std::string PngBytes(std::span<const Pixel> pixels, int lines, int scale);

}  // namespace vesk
