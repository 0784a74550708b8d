// The VGA DAC: 256 entries of 6-bit red, green, blue, reached through ports
// 3C7h (read index), 3C8h (write index) and 3C9h (data, red, green, blue, then the
// next entry). Values are 0 to 63; they turn into 8-bit colour only when shown.
#pragma once

#include <array>
#include <cstdint>

#include "platform/types.h"

namespace vesk {

using Palette = std::array<Rgb666, 256>;

// The DAC contents after a mode-3 set: the EGA's 64 colours in entries 0 to 63,
// the standard 256-colour table above them.
const Palette& Mode3Palette();

// Mode 3's attribute controller maps the 16 text colours onto these DAC entries.
inline constexpr std::array<std::uint8_t, 16> kTextColourToDac = {
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};

class VgaDac {
 public:
  void WriteReadIndex(std::uint8_t index);   // port 3C7h
  void WriteWriteIndex(std::uint8_t index);  // port 3C8h
  std::uint8_t ReadData();                   // port 3C9h
  void WriteData(std::uint8_t value);        // port 3C9h

  void Load(const Palette& palette) { entries_ = palette; }
  const Palette& Entries() const { return entries_; }
  // The colour a text colour (0 to 15) shows, through the attribute controller.
  Rgb666 TextColour(int colour) const { return entries_[kTextColourToDac[colour & 15]]; }

 private:
  Palette entries_ = Mode3Palette();
  std::uint8_t read_index_ = 0;
  std::uint8_t read_component_ = 0;
  std::uint8_t write_index_ = 0;
  std::uint8_t write_component_ = 0;
  std::array<std::uint8_t, 3> write_latch_{};
};

}  // namespace vesk
