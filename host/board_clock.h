// The board's session limits on the machine's clock: the idle timeout (no key
// for a while) and the session cap, between the machine and its frontend. A key
// wait is cut short at the next limit, so a limit reached ends the session at
// once, through the magazine's exit procedure and closing banner, with a line
// saying why; nothing wakes in between. State: the time of the last key seen.
#pragma once

#include <string>

#include "platform/frontend.h"
#include "platform/types.h"

namespace vesk {

class BoardClock : public Frontend {
 public:
  BoardClock(Frontend& shown, int idle_seconds, int session_seconds);

  void Sync(Machine& machine) override { shown_.Sync(machine); }
  void Wait(Machine& machine, Nanos until, bool for_key) override;
  void PollKeyboard(Machine& machine) override;
  void ProgramEnding(Machine& machine) override;

 private:
  // Ends the session when a limit has been reached with no key waiting.
  void EndIfDue(const Machine& machine) const;
  void NoteKeys(Machine& machine);
  Nanos NextLimit() const;

  Frontend& shown_;
  int idle_seconds_;
  int session_seconds_;
  Nanos last_key_ = 0;
  bool ending_ = false;  // the exit procedure runs: the banner is let finish
};

}  // namespace vesk
