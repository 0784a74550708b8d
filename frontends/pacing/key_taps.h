// Quick taps made visible. A tap quicker than a frame (a remote desktop's,
// xdotool's, a browser test's, a wheel's notch) would come and go between two of
// the picture view's samples of port 60h: its break code waits until the retrace
// after the one at which the program first sees the key, the first retrace that
// starts at or after the press. State: when each key is first seen and the
// break codes still held back.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "platform/machine.h"

namespace vesk {

class KeyTaps {
 public:
  // The key goes down now: the machine is told (Down), or the caller tells it
  // later itself (Pressed, for a key that waits behind pasted text).
  void Down(Machine& machine, const PcKey& key);
  void Pressed(const Machine& machine, std::uint8_t make);
  void Up(Machine& machine, std::uint8_t make);
  // Lets go of the held-back keys whose time has come.
  void ReleaseDue(Machine& machine);
  // When the next held-back key is let go of; none when none waits.
  std::optional<Nanos> NextRelease() const;
  void Forget();

 private:
  struct DelayedRelease {
    std::uint8_t make;
    Nanos at;
  };
  std::vector<DelayedRelease> delayed_releases_;
  std::map<std::uint8_t, Nanos> first_seen_;  // make code -> the retrace that first samples it
};

}  // namespace vesk
