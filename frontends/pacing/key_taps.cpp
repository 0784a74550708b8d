/*
 * Delays the release of a key until a retrace has had time to see it. A press notes its first
 * retrace, a release that comes too early is queued, and the caller lets queued ones go when they
 * fall due.
 */
#include "frontends/pacing/key_taps.h"

#include <algorithm>

namespace vesk {

void KeyTaps::Down(Machine& machine, const PcKey& key) {
  Pressed(machine, key.make);
  machine.KeyDown(key);
}

void KeyTaps::Pressed(const Machine& machine, std::uint8_t make) {
  // A release still queued from an earlier tap would let go of the key just pressed.
  std::erase_if(delayed_releases_, [&](const DelayedRelease& r) { return r.make == make; });
  // A key pressed as a retrace starts (at the end of a wait) is sampled in it.
  first_seen_[make] = (machine.Now() + kRetracePeriod - 1) / kRetracePeriod * kRetracePeriod;
}

void KeyTaps::Up(Machine& machine, std::uint8_t make) {
  const auto pressed = first_seen_.find(make);
  // A press at 2.3 periods is first seen at 3 and held until 4. A key with no noted press goes up
  // at once.
  const Nanos seen_until = pressed == first_seen_.end() ? 0 : pressed->second + kRetracePeriod;
  if (machine.Now() < seen_until) {
    delayed_releases_.push_back({make, seen_until});
  } else {
    machine.KeyUp(make);
  }
}

void KeyTaps::ReleaseDue(Machine& machine) {
  std::erase_if(delayed_releases_, [&](const DelayedRelease& r) {
    if (r.at > machine.Now()) return false;
    machine.KeyUp(r.make);
    return true;
  });
}

std::optional<Nanos> KeyTaps::NextRelease() const {
  if (delayed_releases_.empty()) return std::nullopt;
  return std::ranges::min_element(delayed_releases_, {}, &DelayedRelease::at)->at;
}

void KeyTaps::Forget() {
  delayed_releases_.clear();
  first_seen_.clear();
}

}  // namespace vesk
