// The BIOS data area at 0040:0000 (256 bytes), holding the fields the program
// reads and writes directly: the cursor of page 0 and the keyboard buffer.
#pragma once

#include <array>
#include <cstdint>

namespace vesk {

namespace bda {
inline constexpr std::uint16_t kKeyboardHead = 0x1A;  // word: offset of the next key to read
inline constexpr std::uint16_t kKeyboardTail = 0x1C;  // word: offset where the next key goes
inline constexpr std::uint16_t kKeyboardRing = 0x1E;  // 16 key words, up to 0x3E
inline constexpr std::uint16_t kKeyboardRingEnd = 0x3E;
inline constexpr std::uint16_t kVideoMode = 0x49;
inline constexpr std::uint16_t kScreenColumns = 0x4A;  // word
inline constexpr std::uint16_t kCursorColumn = 0x50;   // page 0, from 0
inline constexpr std::uint16_t kCursorRow = 0x51;
inline constexpr std::uint16_t kCursorEndLine = 0x60;
inline constexpr std::uint16_t kCursorStartLine = 0x61;
inline constexpr std::uint16_t kKeyboardBufferStart = 0x80;  // word
inline constexpr std::uint16_t kKeyboardBufferEnd = 0x82;    // word
}  // namespace bda

class BiosDataArea {
 public:
  BiosDataArea();
  std::uint8_t Read8(std::uint16_t offset) const { return bytes_[offset & 0xFF]; }
  void Write8(std::uint16_t offset, std::uint8_t v) { bytes_[offset & 0xFF] = v; }
  std::uint16_t Read16(std::uint16_t offset) const {
    return static_cast<std::uint16_t>(Read8(offset) | Read8(static_cast<std::uint16_t>(offset + 1)) << 8);
  }
  void Write16(std::uint16_t offset, std::uint16_t v) {
    Write8(offset, static_cast<std::uint8_t>(v));
    Write8(static_cast<std::uint16_t>(offset + 1), static_cast<std::uint8_t>(v >> 8));
  }

 private:
  std::array<std::uint8_t, 256> bytes_{};
};

}  // namespace vesk
