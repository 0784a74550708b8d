#include "frontends/render/console_text.h"

#include <algorithm>
#include <vector>

#include "coloured_text/coloured_text.h"
#include "platform/console_rows.h"
#include "platform/cp437.h"

namespace vesk {
namespace {

// The two colours a console cell is drawn in; the terminal picture's glyph aside.
struct ConsolePen {
  TermColour fg = kUnknownColour, bg = kUnknownColour;
  friend bool operator==(const ConsolePen&, const ConsolePen&) = default;
};

// Black behind the text is the terminal's own background: on a light theme the
// banner is not a black box.
std::string PenSgr(const ConsolePen& pen, ColourMode mode, TermColour black) {
  const std::string bg = pen.bg == black ? "49" : SgrParameter(pen.bg, mode, true);
  return "\x1b[0;" + SgrParameter(pen.fg, mode, false) + ";" + bg + "m";
}

}  // namespace

ConsoleText ConsoleTextOf(const FrameView& frame, const ConsoleTextForm& form) {
  const ColourMode mode = form.colours.value_or(ColourMode::TrueColour);
  const TermPicture picture = PictureOf(frame, mode);
  const TermColour black = ToTermColour({0, 0, 0}, mode);
  const std::vector<int> lengths = ConsoleRowLengths(frame.screen, frame.cursor_row);
  ConsoleText out{.text = {}, .rows = static_cast<int>(lengths.size())};
  for (std::size_t row = 0; row < lengths.size(); ++row) {
    const TermCell* cells = &picture.cells[row * kColumns];
    std::optional<ConsolePen> pen = ConsolePen{};
    WriteRuns(
        out.text, static_cast<std::size_t>(std::min(lengths[row], form.columns)), pen,
        [&](std::size_t c) { return ConsolePen{cells[c].fg, cells[c].bg}; },
        [&](const ConsolePen& p) { return form.colours ? PenSgr(p, mode, black) : std::string(); },
        [&](std::string& text, std::size_t c) { AppendUtf8(text, cells[c].glyph); });
    if (form.colours) out.text += "\x1b[0m";
    out.text += form.line_end;
  }
  return out;
}

}  // namespace vesk
