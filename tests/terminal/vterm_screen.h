// A real terminal emulator (libvterm) to replay the frontend's output into: the
// characters, colours and cursor it ends up showing.
#pragma once

#include <vterm.h>

#include <cstdint>
#include <string_view>

namespace vesk::testing {

struct VtermCell {
  char32_t glyph = 0;
  std::uint32_t fg = 0;  // 0xRRGGBB
  std::uint32_t bg = 0;
  int fg_index = -1;  // the palette index it was set by, or -1 when set as RGB
  int bg_index = -1;
};

class VtermScreen {
 public:
  VtermScreen(int rows, int columns);
  VtermScreen(const VtermScreen&) = delete;
  VtermScreen& operator=(const VtermScreen&) = delete;
  ~VtermScreen();

  void Feed(std::string_view bytes);
  VtermCell Cell(int row, int column) const;
  int CursorRow() const;
  int CursorColumn() const;
  bool CursorVisible() const { return cursor_visible_; }

 private:
  static int SetTermProp(VTermProp prop, VTermValue* value, void* user);
  VTerm* vt_;
  VTermScreen* screen_;
  VTermScreenCallbacks callbacks_{};
  bool cursor_visible_ = true;
};

}  // namespace vesk::testing
