/*
 * Spends waiting wheel notches as key taps, at most one a call.
 */
#include "frontends/sdl/wheel_notches.h"

#include "platform/pc_keys.h"

namespace vesk {

void WheelNotches::TapWhenTaken(Machine& machine, KeyReleases& taps) {
  if (pending_ == 0 || !machine.Keys().BufferEmpty() || taps.NextRelease()) return;
  // Chosen before the count steps towards zero: 1 becomes 0, which would pick Down.
  const PcKey key = KeyForMake(pending_ > 0 ? make::kUp : make::kDown);
  pending_ += pending_ > 0 ? -1 : 1;
  taps.Down(machine, key);
  taps.Up(machine, key.make);
}

}  // namespace vesk
