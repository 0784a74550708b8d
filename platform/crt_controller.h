// The VGA's CRT controller, as far as the cursor goes: the cursor start and end
// registers (0Ah, 0Bh: scan lines of the cell, bit 5 of 0Ah turns the cursor
// off) and the cursor location (0Eh high, 0Fh low: a cell offset in the page).
// Only the video BIOS writes them; the picture shows the cursor where they say,
// whatever the BIOS data area's cursor bytes hold.
#pragma once

#include <array>
#include <compare>
#include <cstdint>

#include "platform/types.h"

namespace vesk {

namespace crtc {
inline constexpr std::uint8_t kCursorStart = 0x0A;
inline constexpr std::uint8_t kCursorEnd = 0x0B;
inline constexpr std::uint8_t kCursorLocationHigh = 0x0E;
inline constexpr std::uint8_t kCursorLocationLow = 0x0F;
inline constexpr std::uint8_t kRegisterCount = 0x19;
} // namespace crtc

// A cell of the text page, counted from 0; a location past the page's 2000
// cells shows no cursor.
struct CellPosition {
  int column = 0;
  int row = 0;
  constexpr bool OnScreen() const {
    return column >= 0 && column < kColumns && row >= 0 && row < kRows;
  }
  friend constexpr auto operator<=>(const CellPosition &,
                                    const CellPosition &) = default;
};

class CrtController {
public:
  std::uint8_t Register(std::uint8_t index) const {
    return registers_[index % crtc::kRegisterCount];
  }
  void SetRegister(std::uint8_t index, std::uint8_t value) {
    registers_[index % crtc::kRegisterCount] = value;
  }

  // The scan lines the cursor covers, as registers 0Ah and 0Bh hold them.
  CursorShape CursorLines() const {
    return {Register(crtc::kCursorStart), Register(crtc::kCursorEnd)};
  }
  void SetCursorLines(CursorShape lines);
  // The cell registers 0Eh and 0Fh point at, in the 80-column page.
  CellPosition CursorCell() const;
  void SetCursorCell(CellPosition cell);

private:
  std::array<std::uint8_t, crtc::kRegisterCount> registers_{};
};

} // namespace vesk
