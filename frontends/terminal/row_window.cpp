#include "frontends/terminal/row_window.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace vesk {
namespace {

RowSet RowsFrom(int first, int count) {
  RowSet rows;
  for (int y = first; y < first + count && y < kRows; ++y) rows.set(static_cast<std::size_t>(y));
  return rows;
}

const TermCell& CellAt(const TermPicture& picture, int row, int column) {
  return picture.cells[static_cast<std::size_t>(row * kColumns + column)];
}

bool RowsDiffer(const TermPicture& a, const TermPicture& b, int row) {
  const auto start = a.cells.begin() + row * kColumns;
  return !std::equal(start, start + kColumns, b.cells.begin() + row * kColumns);
}

}  // namespace

int FirstRowToShow(const FocusFacts& facts) {
  int lowest = 0, highest = kRows - facts.shown_rows;
  if (facts.cursor_row) {
    lowest = std::max(lowest, *facts.cursor_row - facts.shown_rows + 1);
    highest = std::min(highest, *facts.cursor_row);
  }
  // Smaller is better, in this order.
  auto cost = [&facts](int first) {
    const RowSet shown = RowsFrom(first, facts.shown_rows);
    return std::tuple(-static_cast<int>((facts.changed & facts.filled & shown).count()),
                      static_cast<int>((facts.filled & ~shown).count()), std::abs(first - facts.first));
  };
  int best = lowest;
  for (int first = lowest + 1; first <= highest; ++first) {
    if (cost(first) < cost(best)) best = first;
  }
  return best;
}

RowSet FilledRows(const TermPicture& picture) {
  RowSet filled;
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < kColumns && !filled[static_cast<std::size_t>(y)]; ++x) {
      if (!ShowsOnlyBackground(CellAt(picture, y, x).glyph)) filled.set(static_cast<std::size_t>(y));
    }
  }
  return filled;
}

bool RowWindow::Follow(const TermPicture& picture) {
  if (last_) {
    for (int y = 0; y < kRows; ++y) {
      if (RowsDiffer(*last_, picture, y)) changed_.set(static_cast<std::size_t>(y));
    }
  }
  last_ = picture;
  // A cursor at the top left corner is where a program that never placed it
  // leaves it (the magazine's menus and its sound setup do): it marks nothing.
  std::optional<int> cursor_row;
  if (picture.cursor && *picture.cursor != TermCursor{0, 0, picture.cursor->block}) cursor_row = picture.cursor->row;
  const int first = FirstRowToShow({shown_rows_, first_, cursor_row, changed_, FilledRows(picture)});
  const bool moved = first != first_;
  first_ = first;
  return moved;
}

// Black on light grey, whatever the palette: the mark is the frontend's, not
// the magazine's, and stays readable through its fades.
void RowWindow::MarkHiddenSide(TermPicture& picture, ColourMode mode) const {
  const TermColour ink = ToTermColour(Rgb666(0, 0, 0), mode), paper = ToTermColour(Rgb666(42, 42, 42), mode);
  auto mark = [&](int row, char32_t arrow) {
    const bool right_blank = ShowsOnlyBackground(CellAt(picture, row, kColumns - 1).glyph);
    const bool left_blank = ShowsOnlyBackground(CellAt(picture, row, 0).glyph);
    const int column = !right_blank && left_blank ? 0 : kColumns - 1;
    picture.cells[static_cast<std::size_t>(row * kColumns + column)] = {arrow, ink, paper};
  };
  if (first_ > 0) mark(first_, U'\u25B2');
  if (first_ + shown_rows_ < kRows) mark(first_ + shown_rows_ - 1, U'\u25BC');
}

}  // namespace vesk
