// Small value types of the PC stand-in: time, colours, key words.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <limits>

namespace vesk {

// Machine time in nanoseconds since power-on; virtual on the headless machine.
using Nanos = std::int64_t;
// A deadline that never comes: a wait for a key alone.
inline constexpr Nanos kNever = std::numeric_limits<Nanos>::max();

inline constexpr int kColumns = 80;
inline constexpr int kRows = 25;
inline constexpr int kCellBytes = 2;
inline constexpr int kRowBytes = kColumns * kCellBytes;  // 160
inline constexpr int kScreenBytes = kRows * kRowBytes;   // 4000
inline constexpr int kGlyphBytes = 16;
inline constexpr int kFontBytes = 256 * kGlyphBytes;     // 4096

// The VGA's mode-3 frame rate: 28.3216 MHz dot clock over 900 x 449.
inline constexpr double kRetraceHz = 70.086;
inline constexpr Nanos kRetracePeriod = 14'268'470;  // 1e9 / 70.086, to the nanosecond
// The vertical retrace lasts from line 412 to line 414 of 449: about 2 lines.
inline constexpr Nanos kRetraceLength = kRetracePeriod * 2 / 449;

using ScreenBytes = std::array<std::uint8_t, kScreenBytes>;
using FontBytes = std::array<std::uint8_t, kFontBytes>;

// One DAC entry: 6-bit red, green, blue.
struct Rgb666 {
  std::uint8_t r = 0, g = 0, b = 0;
  constexpr Rgb666() = default;
  constexpr Rgb666(int red, int green, int blue)
      : r(static_cast<std::uint8_t>(red)), g(static_cast<std::uint8_t>(green)), b(static_cast<std::uint8_t>(blue)) {
    assert(red >= 0 && red <= 63 && green >= 0 && green <= 63 && blue >= 0 && blue <= 63);
  }
  friend constexpr bool operator==(const Rgb666&, const Rgb666&) = default;
};

// The DAC's 6-bit value as the monitor sees it in 8 bits: 00 15 2A 3F -> 0 85 170 255.
constexpr std::uint8_t SixToEight(std::uint8_t v) { return static_cast<std::uint8_t>((v * 255 + 31) / 63); }

// A BIOS keyboard buffer word: scan code in the high byte, character in the low byte.
struct KeyWord {
  std::uint8_t character = 0;
  std::uint8_t scan = 0;
  constexpr std::uint16_t Word() const { return static_cast<std::uint16_t>(scan << 8 | character); }
  static constexpr KeyWord FromWord(std::uint16_t w) {
    return {static_cast<std::uint8_t>(w & 0xFF), static_cast<std::uint8_t>(w >> 8)};
  }
  friend constexpr bool operator==(const KeyWord&, const KeyWord&) = default;
};

// A key as the keyboard controller and the BIOS see it: the set-1 make code that
// port 60h shows, and the word that the BIOS puts into its buffer for it.
struct PcKey {
  std::uint8_t make = 0;  // below 80h; the break code is make + 80h
  KeyWord word;
  friend constexpr bool operator==(const PcKey&, const PcKey&) = default;
};

// Cursor shape as set by INT 10h AH=01h: start and end scan line; start bit 5 hides it.
struct CursorShape {
  std::uint8_t start = 6;
  std::uint8_t end = 7;
  constexpr bool Hidden() const { return (start & 0x20) != 0; }
  friend constexpr bool operator==(const CursorShape&, const CursorShape&) = default;
};

}  // namespace vesk
