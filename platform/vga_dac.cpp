#include "platform/vga_dac.h"

namespace vesk {
namespace {

// Entries 0 to 63: bit pattern rgbRGB, primaries 2Ah and secondaries 15h.
Rgb666 EgaColour(int bits) {
  auto level = [bits](int primary, int secondary) {
    return static_cast<std::uint8_t>(((bits >> primary) & 1) * 0x2A + ((bits >> secondary) & 1) * 0x15);
  };
  return {level(2, 5), level(1, 4), level(0, 3)};
}

// The 24 hues of one ramp of the standard 256-colour table, from blue round to blue.
void AddHueRamp(Palette& p, int& n, const std::array<std::uint8_t, 5>& v) {
  static constexpr std::array<std::array<int, 3>, 24> kHues = {{
      {0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3}, {4, 0, 2}, {4, 0, 1},
      {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0}, {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0},
      {0, 4, 0}, {0, 4, 1}, {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4},
  }};
  for (const auto& h : kHues) p[n++] = {v[h[0]], v[h[1]], v[h[2]]};
}

// The standard 256-colour table of mode 13h: 16 CGA colours, 16 greys, then nine
// ramps of 24 hues (three intensities, three saturations), then black.
Palette MakeStandard256() {
  Palette p{};
  for (int i = 0; i < 16; ++i) p[i] = EgaColour(kTextColourToDac[i]);
  static constexpr std::array<std::uint8_t, 16> kGreys = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
  int n = 16;
  for (std::uint8_t g : kGreys) p[n++] = {g, g, g};
  static constexpr std::array<std::array<std::uint8_t, 5>, 9> kRamps = {{
      {0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
      {0, 7, 14, 21, 28}, {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
      {0, 4, 8, 12, 16}, {8, 10, 12, 14, 16}, {11, 12, 13, 15, 16},
  }};
  for (const auto& ramp : kRamps) AddHueRamp(p, n, ramp);
  return p;  // entries 248 to 255 stay black
}

// Mode 3 loads the EGA's 64 colours; above them the standard table stands.
Palette MakeMode3Palette() {
  Palette p = MakeStandard256();
  for (int i = 0; i < 64; ++i) p[i] = EgaColour(i);
  return p;
}

}  // namespace

const Palette& Mode3Palette() {
  static const Palette palette = MakeMode3Palette();
  return palette;
}

void VgaDac::WriteReadIndex(std::uint8_t index) {
  read_index_ = index;
  read_component_ = 0;
}

void VgaDac::WriteWriteIndex(std::uint8_t index) {
  write_index_ = index;
  write_component_ = 0;
}

std::uint8_t VgaDac::ReadData() {
  const Rgb666& e = entries_[read_index_];
  const std::uint8_t value = read_component_ == 0 ? e.r : read_component_ == 1 ? e.g : e.b;
  if (++read_component_ == 3) {
    read_component_ = 0;
    ++read_index_;
  }
  return value;
}

void VgaDac::WriteData(std::uint8_t value) {
  write_latch_[write_component_] = value & 0x3F;
  if (++write_component_ == 3) {
    entries_[write_index_] = {write_latch_[0], write_latch_[1], write_latch_[2]};
    write_component_ = 0;
    ++write_index_;
  }
}

}  // namespace vesk
