// The pen an ANSI picture draws with, and the SGR sequences (ESC[...m) read onto
// it: the 16 colours, bold, blink, reverse, and the 256-colour and 24-bit forms
// of modern editors, each taken to the nearest of the 16 text colours. The pen is
// a value; only the attribute it gives reaches the cells.
#pragma once

#include <cstdint>
#include <vector>

namespace vesk::pack {

// A CSI sequence's parameters in order, each with the sub-parameters colons
// join to it ("38:2::255:0:0" is one parameter, {38, 2, 0, 255, 0, 0}). An empty
// field is 0.
using CsiParameters = std::vector<std::vector<int>>;

// The text colour (below `count`: 8 or 16) nearest to an 8-bit colour, as the VGA
// shows the 16: the least sum of the squared differences of red, green and blue.
int NearestTextColour(int red, int green, int blue, int count);

struct Pen {
  std::uint8_t foreground = 7, background = 0;
  bool bold = false, blink = false, bright_background = false, reverse = false;
  // The foreground is one of all 16 (a 256-colour or 24-bit colour): bold
  // does not brighten it further.
  bool foreground_of_16 = false;

  // The cell's attribute; `ice` shows bit 7 as a bright background, not blink.
  std::uint8_t Attribute(bool ice) const;
};

void SelectGraphicRendition(Pen& pen, const CsiParameters& params, bool ice);

}  // namespace vesk::pack
