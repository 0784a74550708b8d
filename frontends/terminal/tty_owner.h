// The terminal while the magazine owns it: raw mode (Ctrl-C is a key, as under
// DOS), the alternate screen, autowrap off, the cursor hidden, bracketed paste on,
// the kitty keyboard protocol asked for, the palette's colours and the title that
// we set; and the
// signals that end, resize or stop us from outside, seen by the same wait as the
// terminal's input. State: the terminal's settings as found (the host's own form,
// tty_owner_posix.cpp or tty_owner_windows.cpp), what has been changed since, the
// handlers replaced. Everything is put back by Restore and the destructor; a crash
// puts back what its handler can.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/types.h"

namespace vesk {

struct TerminalSize {
  int rows = 0;
  int columns = 0;
  int pixel_width = 0;  // the cells' pixels, where the terminal says them; else 0
  int pixel_height = 0;
};

class TtyOwner {
 public:
  struct Options {
    bool kitty_keyboard = true;  // ask for the kitty protocol's event types
    bool cursor_shapes = true;   // the cursor's shape is set (DECSCUSR) and reset at the end
    // The alternate screen, autowrap off, the cursor hidden, colours reset; off
    // for the line mode, which writes plain lines on the normal screen.
    bool whole_screen = true;
  };
  // Takes over the terminal on standard output (or input, or /dev/tty; on Windows
  // the console); null with `error` set when there is none.
  static std::unique_ptr<TtyOwner> Open(Options options, std::string& error);
  // Takes over the terminal that `fd` is open on (through a description of our
  // own). POSIX hosts only: a Windows process has one console.
  static std::unique_ptr<TtyOwner> OpenOn(int fd, Options options, std::string& error);
  TtyOwner(const TtyOwner&) = delete;
  TtyOwner& operator=(const TtyOwner&) = delete;
  ~TtyOwner();

  // What a wait waits for, and what it found: the terminal has input, takes
  // output, or a signal came. A terminal that hung up is readable and writable
  // (the read and the write then say so).
  struct Events {
    bool input = false;
    bool output = false;
    bool signals = false;
  };
  // Blocks until one of the events `wanted` comes or `timeout` passes (none: no
  // timeout); what came, nothing when the time passed.
  Events Wait(Events wanted, std::optional<Nanos> timeout);
  // Waits up to `patience_ms` for the terminal to take output (less once
  // hurried); false when it did not.
  bool WaitWritable(int patience_ms);
  // An end from outside has come (a signal, a hangup): from now on the waits
  // for the terminal to take output share kHurryMs in all, so that a terminal
  // that takes nothing does not hold the end up (it held it 9 s, 2 s a wait).
  void Hurry();
  static constexpr int kHurryMs = 250;
  // What the terminal has sent, as bytes: their count, 0 when nothing is there
  // now, -1 when the terminal has hung up. Never blocks.
  long ReadSome(std::span<char> buffer);
  // Writes what the terminal takes now without blocking; -1 when it is gone.
  long WriteSome(std::string_view bytes);

  struct Signals {
    int end = 0;  // SIGTERM, SIGHUP, SIGINT or SIGQUIT (their numbers), if one came
    bool resized = false;
    bool stop = false;       // SIGTSTP: step aside, then stop
    bool continued = false;  // SIGCONT: take the terminal again
  };
  Signals TakeSignals();

  std::optional<TerminalSize> Size() const;

  // The closing output goes to the normal screen: leave the alternate one, keep
  // the rest.
  void LeaveAlternateScreen();
  // Puts the terminal back as it was found, for good (the destructor does too).
  void Restore();
  // A stop (SIGTSTP): the terminal as it was found while the process is stopped,
  // then taken again.
  void StopHere();
  // Colours of the terminal's palette are ours from now on: `set` sets them
  // (again after a stop), and every end gives the palette back (OSC 104).
  void TakePalette(std::string set);
  // What takes our images off the alternate screen, written whenever we leave it.
  void ClearOnLeaving(std::string bytes);
  // The terminal's title is ours from now on: with `stack`, the terminal's own
  // is pushed (CSI 22;0t) and every end pops it back (CSI 23;0t); a terminal
  // without a stack of titles is left with an empty one.
  void TakeTitle(bool stack);
  bool TitleTaken() const { return title_taken_; }

 private:
  struct Host;  // the host's handles and the terminal's settings as found
  TtyOwner(std::unique_ptr<Host> host, Options options);
  void Enter();
  void WriteAll(std::string_view bytes);
  // The host's wait for the terminal to take output.
  bool PollWritable(int patience_ms);
  std::string RestoreBytes() const;
  // The host's side: the terminal's modes ours, or as found again.
  void TakeModes();
  void GiveModesBack();
  static void StopProcess();
  // What the crash handler writes, kept up to date with what has changed; none
  // once the terminal is back.
  void ArmCrashRestore();
  void DisarmCrashRestore();

  std::unique_ptr<Host> host_;
  Options options_;
  bool entered_ = false;
  bool in_alternate_ = false;
  bool palette_taken_ = false;
  bool title_taken_ = false;
  bool title_stack_ = false;
  std::string palette_;  // what sets the palette's colours that are ours
  std::string clear_on_leaving_;
  std::optional<Nanos> hurry_until_;  // on the steady clock, once hurried
};

}  // namespace vesk
