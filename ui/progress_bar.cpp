#include "ui/progress_bar.h"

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

void DrawProgressBar(TextLayer& text, std::uint8_t percent, const ProgressBar& bar) {
  text.SetTextAttribute(bar.full_attr);
  if (percent >= 100) {
    FillCells(text, bar, bar.width + 1, bar.full_char, bar.full_attr);
    return;
  }
  FillCells(text, bar, bar.width + 1, bar.empty_char, bar.empty_attr);
  FillCells(text, bar, bar.width * percent / 100 + 1, bar.full_char, bar.full_attr);
}

}  // namespace vesk
