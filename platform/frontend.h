// The seam between the PC stand-in and what shows it. Time passes only when the
// program waits; there the machine hands control to its frontend, which presents
// the machine's state, delivers input and advances the clock, blocking (never
// spinning) until the wait is over.
#pragma once

#include "platform/types.h"

namespace vesk {

class Machine;

class Frontend {
 public:
  virtual ~Frontend() = default;

  // Brings the machine's clock up to the host's time; real-time frontends move it
  // on to now, the headless machine leaves its virtual clock alone.
  virtual void Sync(Machine& machine) = 0;

  // The program waits until machine time `until` or, with `for_key`, until the BIOS
  // keyboard ring holds a key (or `until`, when a key wait is given one: the
  // machine waits again). Returns when that has come (Machine::AdvanceTo moves
  // the clock); may end the program instead through HostEnd.
  virtual void Wait(Machine& machine, Nanos until, bool for_key) = 0;

  // The program reads port 60h while no key is down: a scripted frontend may press
  // its next key now.
  virtual void PollKeyboard(Machine& machine) { (void)machine; }

  // The program has begun to end: its exit procedure runs, and what the screen
  // shows from now on is its closing output on the console.
  virtual void ProgramEnding(Machine& machine) { (void)machine; }
};

}  // namespace vesk
