// Reading cells of a text screen, or of a picture laid out as one: the character
// and the attribute at (column, row), 1-based as GotoXY counts, and the text of
// a run of cells in a row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/types.h"

namespace vesk::testing {

inline std::size_t CellOffset(int column, int row) {
  return static_cast<std::size_t>((row - 1) * kRowBytes + (column - 1) * kCellBytes);
}

inline std::uint8_t CellChar(std::span<const std::uint8_t> screen, int column, int row) {
  return screen[CellOffset(column, row)];
}

inline std::uint8_t CellAttr(std::span<const std::uint8_t> screen, int column, int row) {
  return screen[CellOffset(column, row) + 1];
}

// The characters of `count` cells from (column, row) rightwards.
inline std::string CellText(std::span<const std::uint8_t> screen, int column, int row, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += static_cast<char>(CellChar(screen, column + i, row));
  return text;
}

}  // namespace vesk::testing
