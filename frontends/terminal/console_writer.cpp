#include "frontends/terminal/console_writer.h"

#include <algorithm>

#include "platform/console_rows.h"
#include "platform/cp437.h"

namespace vesk {

void ConsoleWriter::Draw(const FrameView& frame, int terminal_columns, std::string& out) {
  const TermPicture picture = PictureOf(frame, mode_);
  const TermColour black = ToTermColour({0, 0, 0}, mode_);
  const std::vector<int> lengths = ConsoleRowLengths(frame.screen, frame.cursor_row);
  std::string rows;
  for (std::size_t row = 0; row < lengths.size(); ++row) {
    TermCell pen;
    for (int column = 0; column < std::min(lengths[row], terminal_columns); ++column) {
      const TermCell& cell = picture.cells[row * kColumns + column];
      if (cell.fg != pen.fg || cell.bg != pen.bg) {
        // Black behind the text is the terminal's own background: on a light
        // theme the banner is not a black box.
        const std::string bg = cell.bg == black ? "49" : SgrParameter(cell.bg, mode_, true);
        rows += "\x1b[" + SgrParameter(cell.fg, mode_, false) + ";" + bg + "m";
        pen = cell;
      }
      AppendUtf8(rows, cell.glyph);
    }
    // Output processing is off while we own the terminal: the line break is ours.
    rows += "\x1b[0m\x1b[K\r\n";
  }
  if (rows == last_) return;
  out += '\r';
  if (rows_drawn_ > 0) out += "\x1b[" + std::to_string(rows_drawn_) + "A";
  out += rows;
  out += "\x1b[J";
  rows_drawn_ = static_cast<int>(lengths.size());
  last_ = std::move(rows);
}

}  // namespace vesk
