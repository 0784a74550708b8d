// Keys from the terminal into the machine's keyboard, with make and break codes
// for port 60h. With the kitty protocol's event types a key goes down and up when
// the terminal says so and repeats at the typematic rate the program set, as a
// PC keyboard does. Without them a key counts as held while the terminal's own
// repeat keeps coming and is released when it stops. State: the key held that
// way, when it goes up, and when it last came.
#pragma once

#include <cstdint>
#include <optional>

#include "frontends/terminal/key_decoder.h"
#include "platform/machine.h"

namespace vesk {

class KeyFeeder {
 public:
  // A key that has come once stays down this long: a tap is a short press.
  static constexpr Nanos kFirstHold = 80'000'000;
  // A key that comes again within kRepeatGap (the terminal's repeat delay and
  // more) is being held; it stays down this long after each repeat.
  static constexpr Nanos kRepeatGap = 800'000'000;
  static constexpr Nanos kRepeatHold = 200'000'000;

  void SetEventTypes(bool on) { event_types_ = on; }

  void Feed(Machine& machine, const TermKey& key);
  // Releases the held key if its time is up.
  void Advance(Machine& machine);
  // When the held key goes up, if one is held.
  std::optional<Nanos> NextRelease() const;

 private:
  struct Held {
    std::uint8_t make = 0;
    Nanos up_at = 0;
  };
  bool event_types_ = false;
  std::optional<Held> held_;
  std::uint8_t last_make_ = 0;
  Nanos last_at_ = 0;
};

}  // namespace vesk
