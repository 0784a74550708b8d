#include "frontends/pacing/wall_clock_pacing.h"

#include <algorithm>
#include <chrono>

namespace vesk {

Nanos SteadyNanos() {
  const auto reading = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::nanoseconds>(reading).count();
}

void WallClockPacing::Restart() {
  epoch_.reset();
  picture_ = {};
  releases_.Forget();
}

Nanos WallClockPacing::RealNow(const Machine& machine) {
  const Nanos now = clock_();
  if (!epoch_) epoch_ = now - machine.Now();
  return now - *epoch_;
}

void WallClockPacing::Wait(Machine& machine, Nanos until, bool for_key) {
  frontend_.Put(machine, picture_.WaitStarts(machine, for_key));
  while (true) {
    frontend_.EndIfAsked();
    while (frontend_.TakeEvent()) Handle(machine, until);
    CatchUp(machine, until);
    if ((for_key && !machine.Keys().BufferEmpty()) || machine.Now() >= until) return;
    frontend_.Put(machine, picture_.AtFrame(machine));
    const Nanos wake = NextWake(machine, until, for_key);
    if (frontend_.Sleep(wake == kNever ? kNever : wake - RealNow(machine))) Handle(machine, until);
  }
}

void WallClockPacing::Handle(Machine& machine, Nanos limit) {
  CatchUp(machine, limit);
  frontend_.HandleEvent(machine);
}

// Within a wait the clock stops at its end, however late the host wakes: the
// program goes on at `until` exactly, as on the headless machine. A quick tap's
// break code, held back to a retrace the program has yet to sample port 60h in,
// is then not let go of by an oversleep before the program has had that
// retrace, and a key taken as the wait ends is stamped at its end, so seen at
// once; typematic repeats and the sound do not run on past it. The lateness is
// taken in by the next Sync (the start of the program's next wait, a read of
// the clock), so a transition's steps keep to the wall clock and a program that
// waits 10 ms and reads the clock finds at least 10 ms gone, never less.
void WallClockPacing::CatchUp(Machine& machine, Nanos limit) {
  machine.AdvanceTo(std::min(RealNow(machine), limit));
  releases_.ReleaseDue(machine);
  frontend_.CaughtUp(machine);
}

void WallClockPacing::FocusLost(Machine& machine) {
  machine.Keys().ReleaseAll();
  releases_.Forget();
}

Nanos WallClockPacing::NextWake(Machine& machine, Nanos until, bool for_key) const {
  Nanos wake = until;
  if (const auto own = frontend_.NextWake(machine, picture_)) wake = std::min(wake, *own);
  // A held key's typematic repeat puts a key into the ring the program waits for.
  if (const auto repeat = machine.Keys().NextRepeat(); repeat && for_key) wake = std::min(wake, *repeat);
  if (const auto release = releases_.NextRelease()) wake = std::min(wake, *release);
  return wake;
}

}  // namespace vesk
