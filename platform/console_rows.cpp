/*
 * Measures rows by dropping trailing blanks; an empty row above the cursor still counts, with
 * length 0.
 */
#include "platform/console_rows.h"

#include "platform/cell.h"

namespace vesk {

std::vector<int> ConsoleRowLengths(std::span<const std::uint8_t, kScreenBytes> screen, int cursor_row) {
  std::vector<int> lengths;
  for (int row = 0; row <= cursor_row && row < kRows; ++row) {
    int end = kColumns;
    auto blank = [&](int column) {
      const std::uint8_t ch = CellAt(screen, column, row).ch;
      // NUL bytes count as blanks beside spaces, so untouched cells add no length.
      return ch == ' ' || ch == 0;
    };
    while (end > 0 && blank(end - 1)) --end;
    if (row == cursor_row && end == 0) break;
    lengths.push_back(end);
  }
  return lengths;
}

}  // namespace vesk
