// When each key's break code goes to port 60h, for every live frontend: the one
// place that decides it. A key whose release the host reports (the window, the
// page, a terminal speaking the kitty protocol's event types) goes up when the
// host says, except that a tap quicker than a frame (a remote desktop's,
// xdotool's, a browser test's, a wheel's notch) would come and go between two
// of the picture view's samples of port 60h: its break code waits until the
// retrace after the one at which the program first sees the key, the first
// retrace that starts at or after the press. A key from a host that never
// reports a release (a terminal without those event types) is held as long as
// the host's HoldGuess says. State: when each key is first seen, the break
// codes still held back, and the key held by a guess and when such a key last came.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "platform/machine.h"

namespace vesk {

// How long a key stays down when the host never says it went up. One that has
// come once stays down first_hold: a tap is a short press. One that comes again
// within repeat_gap (the host's repeat delay and more) is being held; it stays
// down repeat_hold after each repeat.
struct HoldGuess {
  Nanos first_hold = 0;
  Nanos repeat_gap = 0;
  Nanos repeat_hold = 0;
};

class KeyReleases {
 public:
  // The key goes down now: the machine is told (Down), or the caller tells it
  // later itself (Pressed, for a key that waits behind pasted text).
  void Down(Machine& machine, const PcKey& key);
  void Pressed(const Machine& machine, std::uint8_t make);
  void Up(Machine& machine, std::uint8_t make);
  // A key from a host that reports no release, its own repeats included: down
  // now without the machine's typematic repeat, up as `guess` says. Another
  // key lets go of it at once, as one finger leaves a key for the next.
  void Came(Machine& machine, const PcKey& key, const HoldGuess& guess);
  // Lets go of the held-back keys whose time has come.
  void ReleaseDue(Machine& machine);
  // When the next held-back key is let go of; none when none waits.
  std::optional<Nanos> NextRelease() const;
  void Forget() { *this = {}; }

 private:
  struct DelayedRelease {
    std::uint8_t make;
    Nanos at;
  };
  void LetGo(Machine& machine, std::uint8_t make);
  void Drop(std::uint8_t make);

  std::vector<DelayedRelease> delayed_releases_;
  std::map<std::uint8_t, Nanos> first_seen_;  // make code -> the retrace that first samples it
  std::optional<std::uint8_t> guessed_;        // the key down by a guess, its release among the delayed
  std::uint8_t last_came_ = 0;                 // the key that last came by a guess, and when
  Nanos last_came_at_ = 0;
};

}  // namespace vesk
