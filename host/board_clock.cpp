/*
 * Stands between the machine and the frontend it wraps, passing calls on and ending the session by
 * throwing ProgramHalt once a time limit is reached. Wait and PollKeyboard forward first, then
 * note key activity, then test the limits; in that order a key seen right at the idle limit still
 * postpones it. Once ProgramEnding has run, no limit applies.
 */
#include "host/board_clock.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/machine.h"
#include "platform/program_halt.h"

namespace vesk {
namespace {

constexpr Nanos kSecond = 1'000'000'000;

// "10 minutes", "90 seconds": as a reader would say it.
std::string Duration(int seconds) {
  if (seconds % 60 == 0) return std::to_string(seconds / 60) + (seconds == 60 ? " minute" : " minutes");
  return std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
}

// A limit reached is a normal end of the session, said below the banner.
[[noreturn]] void EndSession(std::string why) { throw ProgramHalt{ProgramHalt::Cause::Host, 0, std::move(why)}; }

}  // namespace

BoardClock::BoardClock(Frontend& shown, int idle_seconds, int session_seconds)
    : shown_(shown), idle_seconds_(idle_seconds), session_seconds_(session_seconds) {}

Nanos BoardClock::NextLimit() const {
  // With limits of 600 and 7200 seconds, a last key at 6900 s gives min(7500, 7200): the session
  // cap, which no key moves.
  return std::min(last_key_ + idle_seconds_ * kSecond, session_seconds_ * kSecond);
}

void BoardClock::NoteKeys(Machine& machine) {
  // A key held down counts as activity for as long as it is down, even with the buffer empty.
  if (!machine.Keys().BufferEmpty() || machine.Keys().AnyKeyDown()) last_key_ = machine.Now();
}

void BoardClock::EndIfDue(const Machine& machine) const {
  if (ending_ || machine.Now() < NextLimit()) return;
  // Tested first, so that the cap is the reason given when both limits have passed.
  if (machine.Now() >= session_seconds_ * kSecond) {
    EndSession("This board session has reached its limit of " + Duration(session_seconds_) + ".");
  }
  EndSession("This board session has ended after " + Duration(idle_seconds_) + " without a key.");
}

void BoardClock::Wait(Machine& machine, Nanos until, bool for_key) {
  // After a limit has passed, NextLimit lies in the past; the ending_ case keeps it from cutting
  // short the waits of the exit procedure.
  shown_.Wait(machine, ending_ ? until : std::min(until, NextLimit()), for_key);
  NoteKeys(machine);
  EndIfDue(machine);
}

void BoardClock::PollKeyboard(Machine& machine) {
  shown_.PollKeyboard(machine);
  NoteKeys(machine);
  EndIfDue(machine);
}

void BoardClock::ProgramEnding(Machine& machine) {
  // Set before the call below, so that waits made during it already run without limits.
  ending_ = true;
  shown_.ProgramEnding(machine);
}

}  // namespace vesk
