// The pacing of a wall-clock frontend (the terminal, the window, the page): the
// machine's clock follows the wall clock from the run's start, and a wait blocks
// until its end or a key, waking only for what can change the picture (as the
// frontend shows it), a typematic repeat the program waits for, a key's
// held-back release (KeyReleases), or what the frontend itself waits for. The
// frontend does its own sleeping, events and drawing through PacedFrontend.
// State: the wall clock's start, the shown picture, the keys' releases.
#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "frontends/pacing/key_releases.h"
#include "frontends/pacing/shown_picture.h"
#include "platform/machine.h"

namespace vesk {

// What a wall-clock frontend does for itself inside a paced wait.
class PacedFrontend {
 public:
  virtual ~PacedFrontend() = default;
  // Ends the run (through HostEnd) when the user or the system has asked for it.
  virtual void EndIfAsked() = 0;
  // Takes the next event that waits; false when none does.
  virtual bool TakeEvent() = 0;
  // Blocks for `remaining` (kNever: without end) or until an event comes, and
  // takes it; true when one came.
  virtual bool Sleep(Nanos remaining) = 0;
  // Acts on the event taken, the clock brought up to its time.
  virtual void HandleEvent(Machine& machine) = 0;
  virtual void Put(const Machine& machine, const PictureUpdate& update) = 0;
  // The clock has just caught up with the wall clock.
  virtual void CaughtUp(Machine&) {}
  // When the wait must next wake for the frontend's sake, on the clock of
  // RealNow: by default when the shown picture may next change.
  virtual std::optional<Nanos> NextWake(const Machine& machine, const ShownPicture& shown) const {
    return shown.NextWake(machine);
  }
};

// A reading of a clock that never goes back, in nanoseconds from any origin.
using SteadyClock = std::function<Nanos()>;
Nanos SteadyNanos();

class WallClockPacing {
 public:
  // `clock` is the wall clock; the tests' is one of their own.
  explicit WallClockPacing(PacedFrontend& frontend, SteadyClock clock = SteadyNanos)
      : frontend_(frontend), clock_(std::move(clock)) {}

  // A new run: its clock starts again from the wall clock's now, nothing is shown.
  void Restart();
  Nanos RealNow(const Machine& machine);
  // Outside a wait the clock is the wall clock's now.
  void Sync(Machine& machine) { CatchUp(machine, kNever); }
  // The picture follows memory as a VGA's does, until `until` or (for_key) a key.
  void Wait(Machine& machine, Nanos until, bool for_key);
  // Keys let go of elsewhere send no break code.
  void FocusLost(Machine& machine);

  ShownPicture& Picture() { return picture_; }
  KeyReleases& Releases() { return releases_; }

 private:
  // The clock follows the wall clock up to `limit`, the end of the wait; keys are
  // stamped with it, so it is brought up to date before each event too.
  void CatchUp(Machine& machine, Nanos limit);
  void Handle(Machine& machine, Nanos limit);
  Nanos NextWake(Machine& machine, Nanos until, bool for_key) const;

  PacedFrontend& frontend_;
  SteadyClock clock_;
  std::optional<Nanos> epoch_;  // machine time 0 on the wall clock
  ShownPicture picture_;
  KeyReleases releases_;
};

}  // namespace vesk
