/*
 * Replays terminal output through libvterm and compares the resulting cells with a frame's text
 * buffer. Bytes go in through Feed, which updates libvterm's own screen state; Cell, RowText and
 * the cursor calls read that state back, while the cursor's visibility arrives by callback during
 * feeding. CountWrongCells walks the terminal once for the margin and once for the frame's visible
 * rows, so the caller must first have fed the output for that frame and must pass the placement it
 * was drawn at.
 */
#include "tests/terminal/vterm_screen.h"

#include <cstdio>

#include "platform/cp437.h"

namespace vesk::testing {

VtermScreen::VtermScreen(int rows, int columns) : vt_(vterm_new(rows, columns)), screen_(vterm_obtain_screen(vt_)) {
  vterm_set_utf8(vt_, 1);
  callbacks_.settermprop = &VtermScreen::SetTermProp;
  // libvterm keeps the pointers to callbacks_ and to this object, not copies, so the table is a
  // member and the object has to stay at one address for its whole life.
  vterm_screen_set_callbacks(screen_, &callbacks_, this);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
}

// Freeing the terminal also frees the screen obtained from it, so screen_ needs no release of its
// own.
VtermScreen::~VtermScreen() { vterm_free(vt_); }

int VtermScreen::SetTermProp(VTermProp prop, VTermValue* value, void* user) {
  if (prop == VTERM_PROP_CURSORVISIBLE) static_cast<VtermScreen*>(user)->cursor_visible_ = value->boolean != 0;
  return 1;
}

void VtermScreen::Feed(std::string_view bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }

VtermCell VtermScreen::Cell(int row, int column) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
  // Takes its colour by value because libvterm's conversion overwrites it in place, and the index
  // lookup below still needs the unconverted one.
  auto rgb = [this](VTermColor colour) {
    vterm_screen_convert_color_to_rgb(screen_, &colour);
    return static_cast<std::uint32_t>(colour.rgb.red << 16 | colour.rgb.green << 8 | colour.rgb.blue);
  };
  auto index = [](const VTermColor& colour) { return VTERM_COLOR_IS_INDEXED(&colour) ? colour.indexed.idx : -1; };
  // An erased cell holds no character and is read as a space, which lets it compare equal to a
  // written blank.
  return {cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]), rgb(cell.fg), rgb(cell.bg),
          index(cell.fg), index(cell.bg), VTERM_COLOR_IS_DEFAULT_BG(&cell.bg)};
}

std::string VtermScreen::RowText(int row) const {
  int columns = 0, rows = 0;
  vterm_get_size(vt_, &rows, &columns);
  std::string text;
  for (int column = 0; column < columns; ++column) AppendUtf8(text, Cell(row, column).glyph);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

int VtermScreen::CursorRow() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.row;
}

int VtermScreen::CursorColumn() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.col;
}

namespace {

std::uint32_t Rgb(Rgb666 c) {
  return static_cast<std::uint32_t>(SixToEight(c.r) << 16 | SixToEight(c.g) << 8 | SixToEight(c.b));
}

}  // namespace

int CountWrongCells(const VtermScreen& vt, const FrameView& frame, const Placement& place, ColourMode mode,
                    std::string* report) {
  auto colour = [&](int text_colour) { return frame.dac[kTextColourToDac[text_colour & 15]]; };
  // One count serves both passes, so at most five wrong cells are described between them, though
  // counting goes on past that.
  int wrong = 0;
  for (int y = 0; y < place.rows; ++y) {
    for (int x = 0; x < place.columns; ++x) {
      const bool ours = y >= place.top && y < place.top + kRows && x >= place.left && x < place.left + kColumns;
      const VtermCell cell = vt.Cell(y, x);
      if (!ours && (cell.glyph != U' ' || !cell.bg_default)) {
        if (++wrong <= 5 && report) *report += "the margin at row " + std::to_string(y + 1) + " column " +
                                               std::to_string(x + 1) + " is not blank\n";
      }
    }
  }
  for (int row = place.FirstShown(); row < place.EndShown(); ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const std::uint8_t ch = frame.screen[row * kRowBytes + column * 2];
      const std::uint8_t attr = frame.screen[row * kRowBytes + column * 2 + 1];
      const char32_t glyph = ch == 0 ? U' ' : Cp437ToUnicode(ch);
      // The low four bits are the foreground and bits 4 to 6 the background: 0x1E is colour 14 on
      // colour 1. Bit 7 is blink, and in its hidden phase the glyph is expected in the background
      // colour.
      const Rgb666 bg = colour((attr >> 4) & 7);
      const Rgb666 fg = (attr & 0x80) && !frame.blink_visible ? bg : colour(attr & 15);
      const VtermCell cell = vt.Cell(place.top + row, place.left + column);
      bool fg_ok = true, bg_ok = true;
      if (mode == ColourMode::TrueColour) {
        fg_ok = cell.fg == Rgb(fg);
        bg_ok = cell.bg == Rgb(bg);
      } else {
        // A cell that was set as RGB has index -1 and so fails here, even if it looks the same.
        fg_ok = cell.fg_index == static_cast<int>(ToTermColour(fg, mode));
        bg_ok = cell.bg_index == static_cast<int>(ToTermColour(bg, mode));
      }
      if (cell.glyph != glyph || (!ShowsOnlyBackground(glyph) && !fg_ok) || (!ShowsOnlyForeground(glyph) && !bg_ok)) {
        if (++wrong <= 5 && report) {
          char line[160];
          std::snprintf(line, sizeof line, "row %d column %d: want U+%04X %06X on %06X, see U+%04X %06X on %06X\n",
                        row + 1, column + 1, static_cast<unsigned>(glyph), Rgb(fg), Rgb(bg),
                        static_cast<unsigned>(cell.glyph), cell.fg, cell.bg);
          *report += line;
        }
      }
    }
  }
  return wrong;
}

}  // namespace vesk::testing
