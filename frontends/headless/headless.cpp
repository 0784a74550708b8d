#include "frontends/headless/headless.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <thread>

#include "platform/machine.h"
#include "platform/os/host_signals.h"
#include "platform/program_halt.h"

namespace vesk {

HeadlessFrontend::HeadlessFrontend(std::vector<ScriptToken> script, bool realtime,
                                   std::function<void(Machine&)> on_script_end,
                                   std::function<void(Machine&, const ScriptDump&)> on_dump)
    : script_(std::move(script)),
      realtime_(realtime),
      on_script_end_(std::move(on_script_end)),
      on_dump_(std::move(on_dump)) {}

void HeadlessFrontend::Sync(Machine&) {}

void HeadlessFrontend::AdvanceTo(Machine& machine, Nanos t) {
  EndOnSignal();
  // The clock stops at the release time first, so the key goes up at its own moment and not at the
  // end of a longer wait.
  if (held_ && held_->release_at <= t) {
    machine.AdvanceTo(held_->release_at);
    machine.KeyUp(held_->make);
    held_.reset();
  }
  if (realtime_) {
    using Clock = std::chrono::steady_clock;
    const Nanos wall_now = Clock::now().time_since_epoch().count();
    // The wall time that stands for machine time 0, fixed at the first advance. Later waits are
    // measured from it, so small delays do not add up.
    if (!wall_start_) wall_start_ = wall_now - machine.Now();
    // In slices, so that a signal from outside ends a long wait at once. Not
    // through frontends/pacing's wait: this clock is virtual, the script's, and
    // --realtime only slows it; with no picture shown, no events and no key
    // releases to wake for, that wait would bring a layer edge and its hooks
    // for one sleep.
    const Clock::time_point until(Clock::duration(*wall_start_ + t));
    constexpr auto kSlice = std::chrono::milliseconds(50);
    while (Clock::now() < until) {
      std::this_thread::sleep_until(std::min(until, Clock::now() + kSlice));
      EndOnSignal();
    }
  }
  machine.AdvanceTo(t);
}

void HeadlessFrontend::ScriptEnded(Machine& machine) {
  if (on_script_end_) on_script_end_(machine);
  HostEnd(kScriptEndExitCode);
}

void HeadlessFrontend::Press(Machine& machine, const ScriptKey& key) {
  if (held_) {
    machine.KeyUp(held_->make);
    held_.reset();
  }
  machine.KeyDown(key.key);
  // Released at the N-th retrace from now.
  held_ = Held{key.key.make, (machine.FrameNumber() + key.hold_retraces) * kRetracePeriod};
}

bool HeadlessFrontend::TakeKey(Machine& machine, Nanos may_wait_until) {
  for (;;) {
    if (not_before_ > machine.Now() || next_ == script_.size()) {
      if (typist_.Typing()) {
        typist_.TypeWhenRingEmpty(machine);
        return true;
      }
      if (not_before_ > machine.Now()) {
        // The script's next key comes after the wait's end: the wait ends first.
        if (not_before_ > may_wait_until) {
          if (may_wait_until > machine.Now()) AdvanceTo(machine, may_wait_until);
          return false;
        }
        AdvanceTo(machine, not_before_);
      }
      if (next_ == script_.size()) ScriptEnded(machine);
    }
    const ScriptToken& token = script_[next_++];
    if (const auto* wait = std::get_if<ScriptWait>(&token)) {
      not_before_ = machine.Now() + static_cast<Nanos>(wait->ms) * 1'000'000;
    } else if (const auto* dump = std::get_if<ScriptDump>(&token)) {
      if (on_dump_) on_dump_(machine, *dump);
    } else if (const auto* paste = std::get_if<ScriptPaste>(&token)) {
      if (typist_.Paste(paste->utf8)) std::cerr << "vesk: " << PasteCutLine() << "\n";
    } else if (const auto& key = std::get<ScriptKey>(token); !typist_.QueueBehindPaste(key.key)) {
      Press(machine, key);
      return true;
    }
  }
}

void HeadlessFrontend::Wait(Machine& machine, Nanos until, bool for_key) {
  if (!for_key) {
    AdvanceTo(machine, until);
    return;
  }
  while (machine.Keys().BufferEmpty() && machine.Now() < until) {
    // A key still held stays down for its retraces, repeating into the ring at the
    // typematic rate, before the script goes on.
    if (held_) {
      const auto repeat = machine.Keys().NextRepeat();
      AdvanceTo(machine, std::min(repeat && *repeat < held_->release_at ? *repeat : held_->release_at, until));
      continue;
    }
    TakeKey(machine, until);
  }
}

void HeadlessFrontend::PollKeyboard(Machine& machine) { TakeKey(machine, machine.Now()); }

}  // namespace vesk
