/*
 * Keeps one pending signal number, which the handler writes and TakeEndSignal empties; of several
 * signals between two checks, the last one noted counts.
 */
#include "platform/os/host_signals.h"

#include <csignal>

#include "platform/program_halt.h"

namespace vesk {
namespace {

volatile std::sig_atomic_t pending_signal = 0;

extern "C" void NoteSignal(int signal) { pending_signal = signal; }

}  // namespace

void WatchEndSignals() {
  for (int s : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) std::signal(s, NoteSignal);
}

int TakeEndSignal() {
  const int s = pending_signal;
  pending_signal = 0;
  return s;
}

void IgnoreFileSizeLimitSignal() { std::signal(SIGXFSZ, SIG_IGN); }

void EndOnSignal() {
  // SIGTERM, number 15, ends with code 143.
  if (const int s = TakeEndSignal()) HostEnd(128 + s);
}

}  // namespace vesk
