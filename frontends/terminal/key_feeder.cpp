/*
 * Presses terminal keys on the machine and releases them, either as the terminal reports or,
 * without event types, at a deadline that Feed sets and Advance carries out.
 */
#include "frontends/terminal/key_feeder.h"

namespace vesk {

void KeyFeeder::Feed(Machine& machine, const TermKey& key) {
  const Nanos now = machine.Now();
  if (event_types_) {
    // The machine's typematic repeats a held key; the terminal's repeats are not needed.
    if (key.action == KeyAction::Press) machine.KeyDown(key.key, true);
    if (key.action == KeyAction::Release) machine.KeyUp(key.key.make);
    return;
  }
  if (key.action == KeyAction::Release) return;
  if (held_ && held_->make != key.key.make) {
    machine.KeyUp(held_->make);
    held_.reset();
  }
  // last_make_ outlives the release, so a repeat 500 ms after the first press, when the 80 ms hold
  // is over, still gets the 200 ms hold.
  const bool repeating = held_ || (last_make_ == key.key.make && now - last_at_ <= kRepeatGap);
  machine.KeyDown(key.key, false);
  held_ = Held{key.key.make, now + (repeating ? kRepeatHold : kFirstHold)};
  last_make_ = key.key.make;
  last_at_ = now;
}

void KeyFeeder::Advance(Machine& machine) {
  if (held_ && held_->up_at <= machine.Now()) {
    machine.KeyUp(held_->make);
    held_.reset();
  }
}

std::optional<Nanos> KeyFeeder::NextRelease() const {
  if (!held_) return std::nullopt;
  return held_->up_at;
}

}  // namespace vesk
