// The machine's picture in a terminal that speaks kitty's graphics protocol: the
// renderer's 720x400 frame (all the fonts, the 9th column, the blink, the
// cursor), scaled to its placement and cut into one strip image for each text
// row. The terminal keeps a small pool of strips, so a row whose pixels it
// already holds (a scrolled row, a blank one, the cursor's other phase) is
// only placed again, and only the rows it does not hold are sent, each as a
// PNG into the id of a strip no longer shown: a scrolled row costs its own
// strip and a placement per row, not a whole frame, and the pool's ids are
// reused so the terminal never holds more than kStrips images of ours.
// State: what each strip id holds and which row shows it; where the picture stands.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "frontends/render/vga_renderer.h"
#include "frontends/terminal/pixel_placement.h"
#include "frontends/terminal/scaled_picture.h"
#include "frontends/terminal/shown_image.h"

namespace vesk {

class KittyPicture {
 public:
  KittyPicture() { Forget(); }
  // Appends what brings the terminal's picture to `frame`: every strip the first
  // time (and when the picture moves), otherwise the strips of the rows that
  // look different, nothing when none do. `cell_height` is the terminal
  // cell's, in pixels (a strip stands at the cell its first line falls in).
  void Encode(const FrameView& frame, const PixelPlacement& place, int cell_height, std::string& out);
  // The terminal no longer holds the strips (cleared, resized, stopped).
  void Forget();

  // What deletes all our strips and frees their data.
  static std::string DeleteBytes();
  static constexpr int kFirstId = 86;
  // A strip for each row and as many spare, for what scrolled out or blinked off.
  static constexpr int kStrips = 2 * kRows;

 private:
  // What a strip's pixels are made of: the source lines it averages (or
  // repeats) and where its first line falls among them, so that equal keys
  // are equal pixels at any scale.
  struct StripKey {
    int phase = -1;
    int lines = 0;
    std::vector<Pixel> source;
    friend bool operator==(const StripKey&, const StripKey&) = default;
  };
  struct Strip {
    StripKey key;
    long last_shown = -1;
  };
  StripKey KeyOf(int row) const;
  // The strip of text row `row` starts at this line of the scaled picture.
  int TopOf(int row) const { return row * kCellHeight * place_.height / kPictureHeight; }
  int SpareStrip(const std::array<bool, kStrips>& taken) const;
  void MoveTo(int row, int cell_height, std::string& out) const;
  std::string PlaceKeys(int strip, int row, int cell_height) const;
  ScaledPicture Scaled() const { return {shown_.Pixels(), place_.width, place_.height}; }

  ShownImage shown_;
  PixelPlacement place_{};
  std::array<Strip, kStrips> strips_{};
  std::array<int, kRows> shown_at_{};  // the strip each row shows, -1 for none
  long frames_ = 0;
};

// Lines first to end - 1 of `picture` as a PNG, indexed where they have at
// most 256 colours.
std::string PngBytes(const ScaledPicture& picture, int first, int end);

}  // namespace vesk
