/*
 * Turns packed cell rows into terminal lines, writing a colour sequence only where the attribute
 * changes; an incomplete last row is left out.
 */
#include "tools/vesk-pack/terminal_cells.h"

#include "platform/cell.h"
#include "platform/cp437.h"
#include "platform/types.h"
#include "tools/vesk-pack/ansi_source.h"

namespace vesk::pack {

std::string TerminalText(std::span<const std::uint8_t> cells) {
  std::string text;
  for (std::size_t row = 0; row + kRowBytes <= cells.size(); row += kRowBytes) {
    const auto cells_of_row = cells.subspan(row, kRowBytes);
    // No attribute byte is -1, so every row sets its colour at its first cell, as the reset before
    // it requires.
    int current = -1;
    for (int c = 0; c < kColumns; ++c) {
      const auto [ch, attribute] = CellAt(cells_of_row, c, 0);
      if (attribute.Byte() != current) {
        text += SgrOf(attribute);
        current = attribute.Byte();
      }
      text += Cp437ToUtf8(std::string(1, static_cast<char>(ch)));
    }
    text += "\x1b[0m\n";
  }
  return text;
}

}  // namespace vesk::pack
