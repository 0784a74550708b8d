// Cells written as coloured text, one walk for every output that writes them:
// before each run of cells of one pen that pen's sequence, then each cell's
// character, then what ends a row. What differs between the outputs (how a pen
// is written, how a character is, what ends a row, the pen in force at the
// start) is a form, one named row each. State: the pen in force, which the
// caller holds where it carries over from one row to the next.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/cell.h"

namespace vesk {

// The walk over `count` cells of any kind and any pen: `pen_text(pen_of(i))`
// before each cell i whose pen is not the one in force, `glyph(out, i)` for
// every cell. A run of equal pens writes its sequence once.
template <class Pen, class PenOf, class PenText, class Glyph>
void WriteRuns(std::string& out, std::size_t count, std::optional<Pen>& in_force, PenOf pen_of, PenText pen_text,
               Glyph glyph) {
  for (std::size_t i = 0; i < count; ++i) {
    const Pen pen = pen_of(i);
    if (in_force != pen) {
      out += pen_text(pen);
      in_force = pen;
    }
    glyph(out, i);
  }
}

// How one output writes the text buffer's cells.
struct AttributeForm {
  std::string (*pen)(Attribute);
  void (*character)(std::string& out, std::uint8_t ch);
  std::string_view row_end;
  // In force before the first cell; none: the first cell writes its own pen.
  std::optional<Attribute> first_pen;
};

// The export's .ans: the fixed sequences of kAnsiForeground and kAnsiBackground,
// a character ESC as its stand-in, the pen carried from row to row.
extern const AttributeForm kExportColours;
// `vesk --read --ansi`: bright colours as 90 to 97, blink as 5, UTF-8.
extern const AttributeForm kReadColours;
// The headless .ans dump: bold for a bright colour, blink as 5, CR LF.
extern const AttributeForm kDumpColours;
// vesk-pack's terminal preview: bold and blink before the colours, UTF-8.
extern const AttributeForm kPreviewColours;
// vesk-pack's .ans: the preview's pens, blanks for the bytes that steer a reader.
extern const AttributeForm kPackColours;

// The export's foreground sequences for the attribute's low nibble: 0 to 7 reset
// first (which also resets bold and the background), 8 to 15 set bold.
inline constexpr std::array<std::string_view, 16> kAnsiForeground = {
    "\x1b[0;30m", "\x1b[0;34m", "\x1b[0;32m", "\x1b[0;36m", "\x1b[0;31m", "\x1b[0;35m", "\x1b[0;33m", "\x1b[0;37m",
    "\x1b[1;30m", "\x1b[1;34m", "\x1b[1;32m", "\x1b[1;36m", "\x1b[1;31m", "\x1b[1;35m", "\x1b[1;33m", "\x1b[1;37m",
};
// Its background sequences for the high nibble; with the blink bit set nothing
// is written, so blinking is never exported.
inline constexpr std::array<std::string_view, 16> kAnsiBackground = {
    "\x1b[40m", "\x1b[44m", "\x1b[42m", "\x1b[46m", "\x1b[41m", "\x1b[45m", "\x1b[43m", "\x1b[47m",
    "", "", "", "", "", "", "", "",
};

// Cells (character and attribute bytes) in `form` from the pen `in_force`,
// which follows them; no row end.
std::string ColouredCells(std::span<const std::uint8_t> cells, const AttributeForm& form,
                          std::optional<Attribute>& in_force);
// Whole rows of 80 cells, each from the form's first pen and ended by its row end.
std::string ColouredRows(std::span<const std::uint8_t> cells, const AttributeForm& form);

}  // namespace vesk
