// The keyboard as the program sees it: the BIOS ring of key words in the BIOS
// data area (empty when tail equals head), the controller's port 60h with the last
// set-1 scan code, and the typematic repeat of the key held down last.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/bios_data_area.h"
#include "platform/types.h"

namespace vesk {

// Typematic codes of INT 16h AX=0305h.
struct Typematic {
  std::uint8_t delay_code = 1;  // 500 ms, the power-on value
  std::uint8_t rate_code = 11;  // 10.9 characters a second
  friend constexpr bool operator==(const Typematic&, const Typematic&) = default;
};

// The keyboard takes only the two low bits of the delay code: 250 ms a step.
constexpr Nanos TypematicDelay(std::uint8_t delay_code) { return ((delay_code & 3) + 1) * 250'000'000LL; }
// Period = (8 + bits 0-2) x 2^(bits 3-4) x 4.17 ms: code 0 is 30/s, 2 is 24/s, 31 is 2/s.
constexpr Nanos TypematicPeriod(std::uint8_t rate_code) {
  return (8 + (rate_code & 7)) * (1LL << ((rate_code >> 3) & 3)) * 4'166'667LL;
}

class Keyboard {
 public:
  explicit Keyboard(BiosDataArea& bda) : bda_(bda) {}

  // Controller side, fed by a frontend.
  // A key goes down: its make code reaches port 60h and its word the ring. With
  // `repeat` the keyboard repeats it at the typematic rate while it is held;
  // frontends whose host repeats keys itself pass false and call KeyDown again.
  void KeyDown(const PcKey& key, Nanos now, bool repeat = true);
  void KeyUp(std::uint8_t make);
  void ReleaseAll();
  // Delivers the typematic repeats that are due by `now`.
  void Advance(Nanos now);
  // When the next typematic repeat is due, if a key repeats.
  std::optional<Nanos> NextRepeat() const;
  bool AnyKeyDown() const { return !held_.empty(); }
  bool IsDown(std::uint8_t make) const;

  // Program side.
  std::uint8_t Port60() const { return port60_; }
  bool BufferEmpty() const;
  std::optional<KeyWord> Pop();
  Typematic GetTypematic() const { return typematic_; }
  void SetTypematic(Typematic t) { typematic_ = t; }

 private:
  bool Push(KeyWord word);
  std::uint16_t NextSlot(std::uint16_t offset) const;

  BiosDataArea& bda_;
  std::uint8_t port60_ = 0;
  Typematic typematic_;
  std::vector<std::uint8_t> held_;  // make codes of the keys down, oldest first
  struct Repeating {
    PcKey key;
    Nanos next = 0;
  };
  std::optional<Repeating> repeating_;
};

}  // namespace vesk
