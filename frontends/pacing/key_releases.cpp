/*
 * Decides when a key's break code reaches the machine, keeping releases that must wait in one
 * list. Down and Pressed record when the program first sees a key, Up releases it or queues the
 * release, and Came queues one at a guessed time. No timer runs here: the caller has to call
 * ReleaseDue once the time from NextRelease has come.
 */
#include "frontends/pacing/key_releases.h"

#include <algorithm>

namespace vesk {

void KeyReleases::Down(Machine& machine, const PcKey& key) {
  Pressed(machine, key.make);
  machine.KeyDown(key);
}

void KeyReleases::Pressed(const Machine& machine, std::uint8_t make) {
  Drop(make);
  // A key pressed as a retrace starts (at the end of a wait) is sampled in it.
  first_seen_[make] = (machine.Now() + kRetracePeriod - 1) / kRetracePeriod * kRetracePeriod;
}

void KeyReleases::Up(Machine& machine, std::uint8_t make) {
  const auto pressed = first_seen_.find(make);
  // With a period P, a press at 2.3P is first seen at 3P, so an Up before 4P waits until 4P. A key
  // with no recorded press goes up at once.
  const Nanos seen_until = pressed == first_seen_.end() ? 0 : pressed->second + kRetracePeriod;
  if (machine.Now() < seen_until) {
    delayed_releases_.push_back({make, seen_until});
  } else {
    machine.KeyUp(make);
  }
}

void KeyReleases::Came(Machine& machine, const PcKey& key, const HoldGuess& guess) {
  const Nanos now = machine.Now();
  if (guessed_ && *guessed_ != key.make) LetGo(machine, *guessed_);
  // This must be worked out before Drop, which clears guessed_. If guessed_ is still set here it
  // is this same key, as LetGo has cleared any other.
  const bool repeating = guessed_ || (last_came_ == key.make && now - last_came_at_ <= guess.repeat_gap);
  Drop(key.make);
  machine.KeyDown(key, false);
  delayed_releases_.push_back({key.make, now + (repeating ? guess.repeat_hold : guess.first_hold)});
  guessed_ = key.make;
  last_came_ = key.make;
  last_came_at_ = now;
}

void KeyReleases::ReleaseDue(Machine& machine) {
  std::erase_if(delayed_releases_, [&](const DelayedRelease& r) {
    if (r.at > machine.Now()) return false;
    machine.KeyUp(r.make);
    if (guessed_ == r.make) guessed_.reset();
    return true;
  });
}

std::optional<Nanos> KeyReleases::NextRelease() const {
  if (delayed_releases_.empty()) return std::nullopt;
  // Hold times differ, so the list is not in time order and has to be searched.
  return std::ranges::min_element(delayed_releases_, {}, &DelayedRelease::at)->at;
}

void KeyReleases::LetGo(Machine& machine, std::uint8_t make) {
  Drop(make);
  machine.KeyUp(make);
}

// The key goes down again or up now: a release held back for it is void.
void KeyReleases::Drop(std::uint8_t make) {
  std::erase_if(delayed_releases_, [&](const DelayedRelease& r) { return r.make == make; });
  if (guessed_ == make) guessed_.reset();
}

}  // namespace vesk
