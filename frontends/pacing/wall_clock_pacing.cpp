/*
 * Keeps the machine's time in step with a steady clock while a wait runs. Each turn of the loop in
 * Wait acts on the waiting events, catches the clock up, tests for the end, puts up the picture
 * and sleeps until the earliest thing due. Handle catches up before the event acts, and CatchUp
 * stops at limit_, so a late wake does not carry a timed wait past its end.
 */
#include "frontends/pacing/wall_clock_pacing.h"

#include <algorithm>

namespace vesk {

void WallClockPacing::Restart() {
  epoch_.reset();
  picture_ = {};
  taps_.Forget();
}

Nanos WallClockPacing::RealNow(const Machine& machine) {
  const auto now = std::chrono::steady_clock::now();
  // Set back by the machine's own time, so the first call after Restart returns machine.Now(): at
  // 5 s of machine time the epoch lies 5 s ago.
  if (!epoch_) epoch_ = now - std::chrono::nanoseconds(machine.Now());
  return std::chrono::duration_cast<std::chrono::nanoseconds>(now - *epoch_).count();
}

void WallClockPacing::Wait(Machine& machine, Nanos until, bool for_key) {
  frontend_.Put(machine, picture_.WaitStarts(machine, for_key));
  limit_ = for_key ? kNever : until;
  while (true) {
    frontend_.EndIfAsked();
    while (frontend_.TakeEvent()) Handle(machine);
    CatchUp(machine);
    if (for_key ? !machine.Keys().BufferEmpty() : machine.Now() >= until) return;
    frontend_.Put(machine, picture_.AtFrame(machine));
    const Nanos wake = NextWake(machine, until, for_key);
    if (frontend_.Sleep(wake == kNever ? kNever : wake - RealNow(machine))) Handle(machine);
  }
}

void WallClockPacing::Handle(Machine& machine) {
  CatchUp(machine);
  frontend_.HandleEvent(machine);
}

void WallClockPacing::CatchUp(Machine& machine) {
  machine.AdvanceTo(std::min(RealNow(machine), limit_));
  taps_.ReleaseDue(machine);
  frontend_.CaughtUp(machine);
}

void WallClockPacing::FocusLost(Machine& machine) {
  machine.Keys().ReleaseAll();
  taps_.Forget();
}

Nanos WallClockPacing::NextWake(Machine& machine, Nanos until, bool for_key) const {
  Nanos wake = for_key ? kNever : until;
  if (const auto picture = picture_.NextWake(machine)) wake = std::min(wake, *picture);
  // A held key's typematic repeat puts a key into the ring the program waits for.
  if (const auto repeat = machine.Keys().NextRepeat(); repeat && for_key) wake = std::min(wake, *repeat);
  if (const auto release = taps_.NextRelease()) wake = std::min(wake, *release);
  return wake;
}

}  // namespace vesk
