/*
 * Converts the cursor's shape and cell to and from the controller's byte registers.
 */
#include "platform/crt_controller.h"

namespace vesk {

void CrtController::SetCursorLines(CursorShape lines) {
  SetRegister(crtc::kCursorStart, lines.start);
  SetRegister(crtc::kCursorEnd, lines.end);
}

CellPosition CrtController::CursorCell() const {
  // Location 165 (00h, A5h) is column 5 of row 2.
  const int location = Register(crtc::kCursorLocationHigh) << 8 |
                       Register(crtc::kCursorLocationLow);
  return {location % kColumns, location / kColumns};
}

void CrtController::SetCursorCell(CellPosition cell) {
  // Nothing is clamped: column 80 becomes column 0 of the next row.
  const auto location =
      static_cast<std::uint16_t>(cell.row * kColumns + cell.column);
  SetRegister(crtc::kCursorLocationHigh,
              static_cast<std::uint8_t>(location >> 8));
  SetRegister(crtc::kCursorLocationLow, static_cast<std::uint8_t>(location));
}

} // namespace vesk
