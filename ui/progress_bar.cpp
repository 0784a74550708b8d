/*
 * Draws the bar as runs of one repeated character and works out percentages for it.
 * InitProgressBar resets every look to its default, so a caller's own characters and colours are
 * set after it and show from the next DrawProgressBar.
 */
#include "ui/progress_bar.h"

#include <algorithm>
#include <string>

namespace vesk {
namespace {

void FillCells(TextLayer& text, const ProgressBar& bar, int cells, std::uint8_t ch, std::uint8_t attr) {
  text.WriteAt(bar.column, bar.row, std::string(static_cast<std::size_t>(cells), static_cast<char>(ch)), attr);
}

}  // namespace

void InitProgressBar(TextLayer& text, std::uint8_t column, std::uint8_t row, std::uint8_t width, ProgressBar& bar) {
  bar = ProgressBar{.column = column, .row = row, .width = width};
  FillCells(text, bar, bar.width + 1, bar.empty_char, bar.empty_attr);
}

std::uint8_t RoundedPercent(std::int64_t part, std::int64_t whole) {
  if (whole <= 0 || part >= whole) return 100;
  const std::int64_t hundredfold = std::max<std::int64_t>(part, 0) * 100;
  std::int64_t percent = hundredfold / whole;
  // Doubling the rest finds a half without fractions: 1 of 8 leaves 4, a tie, and 12 is even and
  // stays; 3 of 8 ties at 37, which is odd and becomes 38.
  const std::int64_t twice_rest = hundredfold % whole * 2;
  if (twice_rest > whole || (twice_rest == whole && percent % 2 == 1)) ++percent;
  return static_cast<std::uint8_t>(percent);
}

void DrawProgressBar(TextLayer& text, std::uint8_t percent, const ProgressBar& bar) {
  text.SetTextAttribute(bar.full_attr);
  if (percent >= 100) {
    FillCells(text, bar, bar.width + 1, bar.full_char, bar.full_attr);
    return;
  }
  FillCells(text, bar, bar.width + 1, bar.empty_char, bar.empty_attr);
  // Drawn over the empty run. With width 50, 0 per cent fills 1 cell and 99 fills 49 + 1 = 50 of
  // the 51.
  FillCells(text, bar, bar.width * percent / 100 + 1, bar.full_char, bar.full_attr);
}

}  // namespace vesk
