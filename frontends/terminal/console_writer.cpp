#include "frontends/terminal/console_writer.h"

#include "frontends/render/console_text.h"

namespace vesk {

void ConsoleWriter::Draw(const FrameView& frame, int terminal_columns, std::string& out) {
  // Output processing is off while we own the terminal: the line break is ours,
  // and each row clears what stood after it.
  ConsoleText rows = ConsoleTextOf(frame, {.colours = mode_, .columns = terminal_columns, .line_end = "\x1b[K\r\n"});
  if (rows.text == last_) return;
  out += '\r';
  if (rows_drawn_ > 0) out += "\x1b[" + std::to_string(rows_drawn_) + "A";
  out += rows.text;
  out += "\x1b[J";
  rows_drawn_ = rows.rows;
  last_ = std::move(rows.text);
}

}  // namespace vesk
