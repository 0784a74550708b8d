// The picture a terminal holds as an image (kitty's or sixel): the renderer's
// 720x400 frame as last sent, and which bands of text rows a new frame changes.
// State: those pixels; none before the first frame or after Forget.
#pragma once

#include <vector>

#include "frontends/pacing/frame_schedule.h"
#include "frontends/render/vga_renderer.h"

namespace vesk {

class ShownImage {
 public:
  // The terminal holds nothing of the image (cleared, resized, stopped).
  void Forget() { shown_.clear(); }
  bool Held() const { return !shown_.empty(); }
  // Renders `frame` and takes it as what the terminal will hold: the runs of
  // text rows whose pixels changed (all of them when nothing was held).
  std::vector<RowSpan> Update(const FrameView& frame);
  // What the terminal holds, 720x400 row by row.
  const std::vector<Pixel>& Pixels() const { return shown_; }

 private:
  std::vector<Pixel> shown_;
  std::vector<Pixel> next_;
};

}  // namespace vesk
