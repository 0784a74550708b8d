// The terminal the host was started in, taken for one run (--video=terminal, or
// --video=auto on a terminal with no display): the tty owner and the frontend on it.
#pragma once

#include <memory>
#include <string>

#include "frontends/terminal/terminal_frontend.h"
#include "frontends/terminal/terminal_kind.h"
#include "frontends/terminal/tty_owner.h"
#include "host/host_options.h"

namespace vesk {

// True when --video=auto means the terminal: standard input and output are a
// terminal, no window system is there to open a window on, and no key script runs.
bool TerminalIsTheDisplay(const HostOptions& options);

class TerminalSession {
 public:
  // Null with `error` set when there is no terminal to take. `pixels` says
  // whether the picture may be shown as images.
  static std::unique_ptr<TerminalSession> Open(PixelChoice pixels, std::string& error);

  Frontend& Display() { return *frontend_; }
  // After the program: its closing output, then the terminal as it was found,
  // then a note on what it could not show, if any.
  void Finish(Machine& machine);
  // The closing output stands on the terminal's normal screen; otherwise (standard
  // output goes elsewhere) the host writes it to standard output.
  bool ShowsClosingOutput() const { return shows_closing_output_; }

 private:
  TerminalSession(std::unique_ptr<TtyOwner> tty, TerminalSettings settings, std::string note);
  std::unique_ptr<TtyOwner> tty_;
  std::unique_ptr<TerminalFrontend> frontend_;
  bool shows_closing_output_;
  std::string note_;  // one line for standard error once the terminal is back
};

}  // namespace vesk
