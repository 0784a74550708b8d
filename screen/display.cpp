/*
 * Drives the palette through the DAC ports and empties the keyboard buffer in the BIOS data area.
 * The fades change a component by at most one per retrace, reading the current value back from the
 * DAC, so they go on from whatever it holds. SavePalette has to run before BlackPalette, since
 * FadeIn climbs toward the saved copy.
 */
#include "screen/display.h"

namespace vesk {

// Plain memory accesses: tail := head.
void Display::FlushKeyboard() {
  BiosDataArea& bda = machine_.Bda();
  bda.Write16(bda::kKeyboardTail, bda.Read16(bda::kKeyboardHead));
}

Rgb666 Display::ReadDac(std::uint8_t entry) {
  machine_.Out(port::kDacReadIndex, entry);
  // The data port steps through red, green and blue by itself, so the three reads must stay in
  // this order.
  const std::uint8_t r = machine_.In(port::kDacData);
  const std::uint8_t g = machine_.In(port::kDacData);
  const std::uint8_t b = machine_.In(port::kDacData);
  return {r, g, b};
}

void Display::WriteDac(std::uint8_t entry, Rgb666 colour) {
  machine_.Out(port::kDacWriteIndex, entry);
  machine_.Out(port::kDacData, colour.r);
  machine_.Out(port::kDacData, colour.g);
  machine_.Out(port::kDacData, colour.b);
}

void Display::SavePalette() {
  for (int i = 0; i < 256; ++i) saved_[i] = ReadDac(static_cast<std::uint8_t>(i));
}

void Display::BlackPalette() {
  WaitRetrace();
  for (int i = 0; i < 256; ++i) WriteDac(static_cast<std::uint8_t>(i), {0, 0, 0});
}

void Display::FadeIn() {
  auto toward = [](std::uint8_t now, std::uint8_t target) {
    return static_cast<std::uint8_t>(now < target ? now + 1 : now);
  };
  // A component climbs at most 63, so 64 steps reach the saved palette from black.
  for (int step = 0; step < kFadeSteps; ++step) {
    WaitRetrace();
    for (int i = 0; i < 256; ++i) {
      const auto entry = static_cast<std::uint8_t>(i);
      const Rgb666 c = ReadDac(entry);
      const Rgb666& s = saved_[i];
      WriteDac(entry, {toward(c.r, s.r), toward(c.g, s.g), toward(c.b, s.b)});
    }
  }
}

// Entry 0 is left alone: 255 entries, not 256.
void Display::FadeOut() {
  auto down = [](std::uint8_t v) { return static_cast<std::uint8_t>(v > 0 ? v - 1 : 0); };
  for (int step = 0; step < kFadeSteps; ++step) {
    WaitRetrace();
    for (int i = 1; i < 256; ++i) {
      const auto entry = static_cast<std::uint8_t>(i);
      const Rgb666 c = ReadDac(entry);
      WriteDac(entry, {down(c.r), down(c.g), down(c.b)});
    }
  }
}

}  // namespace vesk
