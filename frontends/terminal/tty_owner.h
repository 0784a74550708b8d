// The terminal while the magazine owns it: raw mode (Ctrl-C is a key, as under
// DOS), the alternate screen, autowrap off, the cursor hidden, bracketed paste on,
// the kitty keyboard protocol asked for, the palette's colours that we set; and the signals that end, resize or stop us from outside,
// turned into bytes on a wake-up pipe so that a blocked poll() sees them. State:
// the terminal's settings as found, what has been changed since, the handlers
// replaced. Everything is put back by Restore and the destructor; a crash puts
// back what a signal handler can.
#pragma once

#include <termios.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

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
  };
  // Takes over the terminal on standard output (or input, or /dev/tty); null with
  // `error` set when there is none.
  static std::unique_ptr<TtyOwner> Open(Options options, std::string& error);
  // Takes over the terminal that `fd` is open on (through a description of our own).
  static std::unique_ptr<TtyOwner> OpenOn(int fd, Options options, std::string& error);
  TtyOwner(const TtyOwner&) = delete;
  TtyOwner& operator=(const TtyOwner&) = delete;
  ~TtyOwner();

  int Fd() const { return fd_; }      // non-blocking, for reading and writing
  int WakeFd() const { return wake_read_; }  // readable when a signal came

  struct Signals {
    int end = 0;  // SIGTERM, SIGHUP, SIGINT or SIGQUIT, if one came
    bool resized = false;
    bool stop = false;       // SIGTSTP: step aside, then stop
    bool continued = false;  // SIGCONT: take the terminal again
  };
  Signals TakeSignals();

  std::optional<TerminalSize> Size() const;
  // Writes what the terminal takes now without blocking; -1 when it is gone.
  long WriteSome(std::string_view bytes);

  // The closing output goes to the normal screen: leave the alternate one, keep
  // the rest.
  void LeaveAlternateScreen();
  // Puts the terminal back as it was found, for a stop (SIGTSTP) or for good.
  void Restore();
  // Takes the terminal again after a stop.
  void Retake();
  // Colours of the terminal's palette are ours from now on: `set` sets them
  // (again after a stop), and every end gives the palette back (OSC 104).
  void TakePalette(std::string set);
  // What takes our images off the alternate screen, written whenever we leave it.
  void ClearOnLeaving(std::string bytes);

 private:
  TtyOwner(int fd, const termios& saved, Options options);
  void Enter();
  void WriteAll(std::string_view bytes);
  std::string RestoreBytes() const;
  // What the crash handler writes, kept up to date with what has changed.
  void ArmCrashRestore();
  void InstallHandlers();
  void RemoveHandlers();

  int fd_;
  termios saved_;
  Options options_;
  int wake_read_ = -1;
  int wake_write_ = -1;
  bool entered_ = false;
  bool in_alternate_ = false;
  bool handlers_installed_ = false;
  bool palette_taken_ = false;
  std::string palette_;  // what sets the palette's colours that are ours
  std::string clear_on_leaving_;
};

}  // namespace vesk
