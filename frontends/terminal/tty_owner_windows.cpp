// The Windows side of the terminal's owner: the console in its virtual-terminal
// modes (colour sequences out, key sequences in, no line editing, echo or Ctrl-C
// handling, so Ctrl-C is a key), its code pages UTF-8; waits on the console's
// input and the end signals' event; resizes come in the input as buffer-size
// events. Modes and code pages as found are given back at every end, a crash
// (the unhandled-exception filter) included.
#include <algorithm>
#include <array>
#include <cstring>

#include "frontends/terminal/console_keys.h"
#include "frontends/terminal/tty_owner.h"
#include "platform/os/host_signals.h"
#include "platform/os/host_signals_windows.h"

#include <windows.h>  // last: its macros (FreeModule) would rename our names

namespace vesk {
namespace {

constexpr DWORD kInputMode = ENABLE_VIRTUAL_TERMINAL_INPUT | ENABLE_WINDOW_INPUT;
constexpr DWORD kOutputModeAdded = ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING |
                                   DISABLE_NEWLINE_AUTO_RETURN;

struct ConsoleModes {
  DWORD input = 0;
  DWORD output = 0;
  UINT input_cp = 0;
  UINT output_cp = 0;
};

// What the crash filter reaches: the console and what puts it back. One owner is
// open at a time.
struct CrashState {
  HANDLE input = INVALID_HANDLE_VALUE;
  HANDLE output = INVALID_HANDLE_VALUE;
  ConsoleModes found;
  std::array<char, 128> restore{};
  volatile LONG restore_length = 0;
  LPTOP_LEVEL_EXCEPTION_FILTER previous = nullptr;
};
CrashState crash_state;

void SetModes(HANDLE input, HANDLE output, const ConsoleModes& modes) {
  SetConsoleMode(input, modes.input);
  SetConsoleMode(output, modes.output);
  SetConsoleCP(modes.input_cp);
  SetConsoleOutputCP(modes.output_cp);
}

LONG WINAPI GiveConsoleBackOnCrash(EXCEPTION_POINTERS* exception) {
  DWORD written = 0;
  WriteFile(crash_state.output, crash_state.restore.data(), static_cast<DWORD>(crash_state.restore_length), &written,
            nullptr);
  SetModes(crash_state.input, crash_state.output, crash_state.found);
  return crash_state.previous ? crash_state.previous(exception) : EXCEPTION_CONTINUE_SEARCH;
}

HANDLE OpenConsole(const wchar_t* name) {
  return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                     0, nullptr);
}

void CloseIfOpen(HANDLE handle) {
  if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
}

// The console ends a wait at the millisecond: rounded up, so a wait never ends
// before its deadline and comes straight back.
DWORD Milliseconds(std::optional<Nanos> timeout) {
  if (!timeout) return INFINITE;
  const Nanos ms = (std::max<Nanos>(*timeout, 0) + 999'999) / 1'000'000;
  return static_cast<DWORD>(std::min<Nanos>(ms, INFINITE - 1));
}

}  // namespace

// The console's handles and modes as found; the crash filter in place from
// construction to destruction. Key events read and not yet taken wait as bytes.
struct TtyOwner::Host {
  Host(HANDLE in, HANDLE out, const ConsoleModes& modes) : input(in), output(out), found(modes) {
    crash_state.input = input;
    crash_state.output = output;
    crash_state.found = found;
    crash_state.previous = SetUnhandledExceptionFilter(GiveConsoleBackOnCrash);
  }
  ~Host() {
    SetUnhandledExceptionFilter(crash_state.previous);
    crash_state = {};
    CloseHandle(input);
    CloseHandle(output);
  }
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;
  // Reads the console's input events that are there (never blocking); false
  // when the console is gone.
  bool TakeEvents();

  HANDLE input;
  HANDLE output;
  ConsoleModes found;
  ConsoleKeys keys;
  std::string typed;  // bytes of key events read, not taken yet
  bool resized = false;
  bool gone = false;
};

bool TtyOwner::Host::TakeEvents() {
  DWORD count = 0;
  while (!gone) {
    if (!GetNumberOfConsoleInputEvents(input, &count)) gone = true;
    if (gone || count == 0) break;
    std::array<INPUT_RECORD, 64> records{};
    DWORD got = 0;
    if (!ReadConsoleInputW(input, records.data(), std::min<DWORD>(count, records.size()), &got)) gone = true;
    for (DWORD i = 0; i < got && !gone; ++i) {
      const INPUT_RECORD& record = records[i];
      if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) resized = true;
      if (record.EventType != KEY_EVENT) continue;
      const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
      const ConsoleKeyEvent event{key.bKeyDown != 0, key.wVirtualKeyCode,
                                  static_cast<char16_t>(key.uChar.UnicodeChar), key.dwControlKeyState};
      for (WORD n = 0; n < std::max<WORD>(key.wRepeatCount, 1); ++n) keys.Take(event, typed);
    }
  }
  return !gone;
}

std::unique_ptr<TtyOwner> TtyOwner::Open(Options options, std::string& error) {
  if (crash_state.output != INVALID_HANDLE_VALUE) {
    error = "the terminal is already taken";
    return nullptr;
  }
  // A window program has a console only when it took the one it was started
  // from; with its output sent elsewhere it has not yet.
  HANDLE input = OpenConsole(L"CONIN$");
  if (input == INVALID_HANDLE_VALUE && AttachConsole(ATTACH_PARENT_PROCESS)) input = OpenConsole(L"CONIN$");
  const HANDLE output = input == INVALID_HANDLE_VALUE ? INVALID_HANDLE_VALUE : OpenConsole(L"CONOUT$");
  ConsoleModes found{.input_cp = GetConsoleCP(), .output_cp = GetConsoleOutputCP()};
  const bool console = output != INVALID_HANDLE_VALUE && GetConsoleMode(input, &found.input) &&
                       GetConsoleMode(output, &found.output);
  // A console older than Windows 10's takes no colour sequences.
  const bool takes_sequences = console && SetConsoleMode(output, found.output | kOutputModeAdded);
  if (console) SetConsoleMode(output, found.output);
  if (!takes_sequences) {
    CloseIfOpen(input);
    CloseIfOpen(output);
    error = console ? "the console takes no virtual-terminal sequences, so the magazine cannot be shown in it"
                    : "no console to show the magazine in (--video=terminal needs one)";
    return nullptr;
  }
  std::unique_ptr<TtyOwner> owner(new TtyOwner(std::make_unique<Host>(input, output, found), options));
  owner->Enter();
  return owner;
}

TtyOwner::TtyOwner(std::unique_ptr<Host> host, Options options) : host_(std::move(host)), options_(options) {}

TtyOwner::~TtyOwner() { Restore(); }

void TtyOwner::TakeModes() {
  SetModes(host_->input, host_->output,
           {kInputMode, host_->found.output | kOutputModeAdded, CP_UTF8, CP_UTF8});
}

void TtyOwner::GiveModesBack() { SetModes(host_->input, host_->output, host_->found); }

// Windows has no job control: no stop ever comes.
void TtyOwner::StopProcess() {}

void TtyOwner::ArmCrashRestore() {
  const std::string restore = RestoreBytes();
  const std::size_t length = std::min(restore.size(), crash_state.restore.size());
  crash_state.restore_length = 0;
  std::memcpy(crash_state.restore.data(), restore.data(), length);
  crash_state.restore_length = static_cast<LONG>(length);
}

void TtyOwner::DisarmCrashRestore() { crash_state.restore_length = 0; }

TtyOwner::Events TtyOwner::Wait(Events wanted, std::optional<Nanos> timeout) {
  // The console takes a write whole: output is always taken.
  if (wanted.output) return {.output = true};
  if (wanted.input && (!host_->typed.empty() || host_->gone)) return {.input = true};
  if (wanted.signals && host_->resized) return {.signals = true};
  std::array<HANDLE, 2> handles{};
  DWORD count = 0;
  if (wanted.signals) handles[count++] = EndSignalEvent();
  if (wanted.input) handles[count++] = host_->input;
  if (count == 0) {
    Sleep(Milliseconds(timeout));
    return {};
  }
  const DWORD which = WaitForMultipleObjects(count, handles.data(), FALSE, Milliseconds(timeout));
  if (which >= WAIT_OBJECT_0 + count) return {};
  if (handles[which - WAIT_OBJECT_0] != host_->input) return {.signals = true};
  const bool there = host_->TakeEvents();
  return {.input = !there || !host_->typed.empty(), .signals = wanted.signals && host_->resized};
}

bool TtyOwner::PollWritable(int) { return true; }

long TtyOwner::ReadSome(std::span<char> buffer) {
  if (host_->typed.empty()) host_->TakeEvents();
  if (host_->typed.empty()) return host_->gone ? -1 : 0;
  const std::size_t n = std::min(buffer.size(), host_->typed.size());
  std::memcpy(buffer.data(), host_->typed.data(), n);
  host_->typed.erase(0, n);
  return static_cast<long>(n);
}

long TtyOwner::WriteSome(std::string_view bytes) {
  DWORD written = 0;
  if (!WriteFile(host_->output, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) return -1;
  return static_cast<long>(written);
}

std::optional<TerminalSize> TtyOwner::Size() const {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(host_->output, &info)) return std::nullopt;
  return TerminalSize{info.srWindow.Bottom - info.srWindow.Top + 1, info.srWindow.Right - info.srWindow.Left + 1};
}

TtyOwner::Signals TtyOwner::TakeSignals() {
  Signals signals{.end = TakeEndSignal(), .resized = host_->resized};
  host_->resized = false;
  return signals;
}

}  // namespace vesk
