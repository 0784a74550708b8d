// A real terminal emulator (libvterm) to replay the frontend's output into: the
// characters, colours and cursor it ends up showing.
#pragma once

#include <vterm.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "frontends/terminal/screen_encoder.h"
#include "platform/machine.h"

namespace vesk::testing {

struct VtermCell {
  char32_t glyph = 0;
  std::uint32_t fg = 0;  // 0xRRGGBB
  std::uint32_t bg = 0;
  int fg_index = -1;  // the palette index it was set by, or -1 when set as RGB
  int bg_index = -1;
  bool bg_default = false;  // the terminal's own background
};

class VtermScreen {
 public:
  VtermScreen(int rows, int columns);
  VtermScreen(const VtermScreen&) = delete;
  VtermScreen& operator=(const VtermScreen&) = delete;
  ~VtermScreen();

  void Feed(std::string_view bytes);
  void Resize(int rows, int columns) { vterm_set_size(vt_, rows, columns); }
  std::string RowText(int row) const;  // UTF-8, trailing blanks cut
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

// The cells where the emulator does not show what the frame's screen buffer
// holds, colours through its DAC (24-bit colour compared as such, the other forms
// by their palette index); a blank's foreground and a full block's background
// are not seen and not compared. Around our 80 x 25 the terminal must stay blank
// in its own background; our rows outside a terminal one row short are not compared.
// With `report`, the first few are described there.
int CountWrongCells(const VtermScreen& vt, const FrameView& frame, const Placement& place, ColourMode mode,
                    std::string* report = nullptr);

}  // namespace vesk::testing
