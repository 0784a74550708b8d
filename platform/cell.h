// A cell of the text buffer as the VGA reads it in text mode 3: a character byte
// and an attribute byte. The attribute names its parts (foreground 0 to 15,
// background 0 to 7, the blink bit), so no caller masks bits; CellOffset is the
// one place that knows where a cell lies in the buffer.
#pragma once

#include <cstdint>
#include <span>

#include "platform/types.h"

namespace vesk {

class Attribute {
 public:
  constexpr Attribute() = default;
  constexpr explicit Attribute(std::uint8_t byte) : byte_(byte) {}

  constexpr std::uint8_t Byte() const { return byte_; }
  // Text colour 0 to 15; 8 to 15 are the bright half.
  constexpr int Foreground() const { return byte_ & 0x0F; }
  constexpr bool Bright() const { return (byte_ & 0x08) != 0; }
  // Colour 0 to 7: bit 7 is the blink bit (the attribute controller's blink mode).
  constexpr int Background() const { return byte_ >> 4 & 0x07; }
  constexpr bool Blinks() const { return (byte_ & 0x80) != 0; }
  // The high nibble whole, background and blink bit: 8 to 15 blink.
  constexpr int BackgroundNibble() const { return byte_ >> 4; }

  friend constexpr bool operator==(Attribute, Attribute) = default;

 private:
  std::uint8_t byte_ = 0x07;  // light grey on black
};

struct Cell {
  std::uint8_t ch = ' ';
  Attribute attr;
};

// Where the cell at (column, row), both counted from 0, starts in a buffer of
// 80-column rows; its attribute byte follows it.
constexpr int CellOffset(int column, int row) { return row * kRowBytes + column * kCellBytes; }

// The cell at (column, row), from 0, of a buffer of 80-column rows.
constexpr Cell CellAt(std::span<const std::uint8_t> cells, int column, int row) {
  const int at = CellOffset(column, row);
  return {cells[at], Attribute(cells[at + 1])};
}

}  // namespace vesk
