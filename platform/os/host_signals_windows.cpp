// The Windows form of the end signals: Ctrl-C and Ctrl-Break, the console's
// closing, logoff and shutdown reach a handler on a thread of the system's,
// which notes them as SIGINT, SIGHUP and SIGTERM would be on Linux. For the last
// three Windows ends the process as soon as the handler returns, so it waits
// there while the program ends through its exit procedure.
#include <windows.h>

#include <atomic>

#include "platform/os/host_signals.h"
#include "platform/os/host_signals_windows.h"
#include "platform/program_halt.h"

namespace vesk {
namespace {

std::atomic<int> pending_signal = 0;

int SignalFor(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT: return end_signal::kInterrupt;
    case CTRL_CLOSE_EVENT: return end_signal::kHangUp;
    default: return end_signal::kTerminate;
  }
}

BOOL WINAPI NoteControlEvent(DWORD event) {
  pending_signal = SignalFor(event);
  SetEvent(EndSignalEvent());
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) return TRUE;
  Sleep(INFINITE);  // the program's exit ends this thread too
  return TRUE;
}

}  // namespace

HANDLE EndSignalEvent() {
  static const HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  return event;
}

void WatchEndSignals() {
  EndSignalEvent();
  SetConsoleCtrlHandler(NoteControlEvent, TRUE);
}

int TakeEndSignal() { return pending_signal.exchange(0); }

// Windows has no file-size limit signal: a write past a quota fails as a full disk does.
void IgnoreFileSizeLimitSignal() {}

void EndOnSignal() {
  if (const int s = TakeEndSignal()) HostEnd(128 + s);
}

}  // namespace vesk
