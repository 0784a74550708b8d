/*
 * Turns one frame into lines of terminal text by walking the cells of PictureOf row by row, as far
 * as ConsoleRowLengths gives or the form's width allows. A pen remembers the colours last written,
 * so an SGR sequence goes out only where they change.
 */
#include "frontends/render/console_text.h"

#include <algorithm>
#include <vector>

#include "platform/console_rows.h"
#include "platform/cp437.h"

namespace vesk {
namespace {

// Black behind the text is the terminal's own background: on a light theme the
// banner is not a black box.
std::string PenSgr(const TermCell& cell, ColourMode mode, TermColour black) {
  const std::string bg = cell.bg == black ? "49" : SgrParameter(cell.bg, mode, true);
  return "\x1b[0;" + SgrParameter(cell.fg, mode, false) + ";" + bg + "m";
}

}  // namespace

ConsoleText ConsoleTextOf(const FrameView& frame, const ConsoleTextForm& form) {
  const ColourMode mode = form.colours.value_or(ColourMode::TrueColour);
  // For plain text the mode only fills in colours that nobody reads; the glyphs do not depend on
  // it.
  const TermPicture picture = PictureOf(frame, mode);
  const TermColour black = ToTermColour({0, 0, 0}, mode);
  const std::vector<int> lengths = ConsoleRowLengths(frame.screen, frame.cursor_row);
  ConsoleText out{.text = {}, .rows = static_cast<int>(lengths.size())};
  for (std::size_t row = 0; row < lengths.size(); ++row) {
    // A new pen holds kUnknownColour, so a row's first cell writes its colours again after the
    // reset that ended the row before.
    TermCell pen;
    for (int column = 0; column < std::min(lengths[row], form.columns); ++column) {
      const TermCell& cell = picture.cells[row * kColumns + column];
      if (form.colours && (cell.fg != pen.fg || cell.bg != pen.bg)) {
        out.text += PenSgr(cell, mode, black);
        pen = cell;
      }
      AppendUtf8(out.text, cell.glyph);
    }
    if (form.colours) out.text += "\x1b[0m";
    out.text += form.line_end;
  }
  return out;
}

}  // namespace vesk
