// Signals from outside (SIGTERM, SIGHUP, SIGINT, SIGQUIT) end the run in order:
// the handler only notes the signal; a frontend checks at its next wait and ends
// the program through HostEnd, so the exit procedure runs and the host's own
// state (a terminal, a window) is put back.
#pragma once

namespace vesk {

// The signals' numbers as the exit code gives them (128 + n), the same on every
// host: on Windows the console's events stand for them.
namespace end_signal {
constexpr int kHangUp = 1;
constexpr int kInterrupt = 2;
constexpr int kTerminate = 15;
}  // namespace end_signal

// Installs the handlers; safe to call more than once.
void WatchEndSignals();
// The signal that arrived since the last call, or 0.
int TakeEndSignal();
// Ends the program through HostEnd(128 + signal) when a signal has arrived.
void EndOnSignal();
// A write past the file-size limit (ulimit -f) fails with EFBIG, as a full disk
// does, instead of killing the process half-way through a file.
void IgnoreFileSizeLimitSignal();

}  // namespace vesk
