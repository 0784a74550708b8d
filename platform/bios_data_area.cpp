/*
 * Sets the starting state of an 80-column text screen with no key waiting.
 */
#include "platform/bios_data_area.h"

namespace vesk {

BiosDataArea::BiosDataArea() {
  // Head equal to tail is how an empty ring reads.
  Write16(bda::kKeyboardHead, bda::kKeyboardRing);
  Write16(bda::kKeyboardTail, bda::kKeyboardRing);
  Write16(bda::kKeyboardBufferStart, bda::kKeyboardRing);
  Write16(bda::kKeyboardBufferEnd, bda::kKeyboardRingEnd);
  Write8(bda::kVideoMode, 3);
  Write16(bda::kScreenColumns, 80);
  Write8(bda::kCursorStartLine, 6);
  Write8(bda::kCursorEndLine, 7);
}

}  // namespace vesk
