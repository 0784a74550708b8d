// The progress bar: one row of cells from Column to Column + Width, filled from
// the left for a percentage. State: the bar's place and its two looks (filled,
// unfilled); the viewer and the text export each hold one.
#pragma once

#include <cstdint>

#include "screen/text_layer.h"

namespace vesk {

struct ProgressBar {
  std::uint8_t column = 1;
  std::uint8_t row = 1;
  std::uint8_t width = 0;  // the bar covers width + 1 cells
  std::uint8_t full_char = '#';
  std::uint8_t empty_char = '.';
  std::uint8_t full_attr = 15;
  std::uint8_t empty_attr = 8;
};

// `part` of `whole` in per cent, rounded to nearest with halves to even and
// computed exactly in integers (23 of 40 is 57.5 and gives 58, where a double
// holds 57.4999... and would give 57); 100 at most, and 100 when `whole` is none.
std::uint8_t RoundedPercent(std::int64_t part, std::int64_t whole);

// Sets the bar's place and its default looks, and draws it empty.
void InitProgressBar(TextLayer& text, std::uint8_t column, std::uint8_t row, std::uint8_t width, ProgressBar& bar);
// Below 100 at least the first cell is full and the last stays empty; only 100
// fills the whole bar. Leaves the text attribute at the filled cells' colour.
void DrawProgressBar(TextLayer& text, std::uint8_t percent, const ProgressBar& bar);

}  // namespace vesk
