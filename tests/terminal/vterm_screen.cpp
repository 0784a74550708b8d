#include "tests/terminal/vterm_screen.h"

namespace vesk::testing {

VtermScreen::VtermScreen(int rows, int columns) : vt_(vterm_new(rows, columns)), screen_(vterm_obtain_screen(vt_)) {
  vterm_set_utf8(vt_, 1);
  callbacks_.settermprop = &VtermScreen::SetTermProp;
  vterm_screen_set_callbacks(screen_, &callbacks_, this);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
}

VtermScreen::~VtermScreen() { vterm_free(vt_); }

int VtermScreen::SetTermProp(VTermProp prop, VTermValue* value, void* user) {
  if (prop == VTERM_PROP_CURSORVISIBLE) static_cast<VtermScreen*>(user)->cursor_visible_ = value->boolean != 0;
  return 1;
}

void VtermScreen::Feed(std::string_view bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }

VtermCell VtermScreen::Cell(int row, int column) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
  auto rgb = [this](VTermColor colour) {
    vterm_screen_convert_color_to_rgb(screen_, &colour);
    return static_cast<std::uint32_t>(colour.rgb.red << 16 | colour.rgb.green << 8 | colour.rgb.blue);
  };
  auto index = [](const VTermColor& colour) { return VTERM_COLOR_IS_INDEXED(&colour) ? colour.indexed.idx : -1; };
  return {cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]), rgb(cell.fg), rgb(cell.bg),
          index(cell.fg), index(cell.bg)};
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

}  // namespace vesk::testing
