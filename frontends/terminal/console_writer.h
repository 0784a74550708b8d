// The closing output on the normal screen: the console's rows (help text, banner,
// messages) drawn where the shell's cursor stood, in colour, and drawn again in
// place at every frame, so that the banner's fade-in is seen where it stays.
// State: how many rows the last drawing has, and what it was.
#pragma once

#include <string>

#include "frontends/render/terminal_picture.h"

namespace vesk {

class ConsoleWriter {
 public:
  explicit ConsoleWriter(ColourMode mode) : mode_(mode) {}

  // Appends what turns the last drawing into the console rows of `frame`;
  // nothing when they look the same. The cursor ends below them, at column 1.
  // Rows are cut at the terminal's width, so that none wraps onto two.
  void Draw(const FrameView& frame, int terminal_columns, std::string& out);

 private:
  ColourMode mode_;
  int rows_drawn_ = 0;
  std::string last_;
};

}  // namespace vesk
