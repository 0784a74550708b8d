// The terminal the host was started in, taken for one run (--video=terminal, or
// --video=auto on a terminal with no display): the terminal's owner and the
// frontend on it; the terminal is taken in the host's own form (taken_terminal.h).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "frontends/terminal/terminal_kind.h"
#include "host/host_options.h"
#include "platform/frontend.h"
#include "platform/machine.h"

namespace vesk {

// True when --video=auto means the terminal: standard input and output are a
// terminal, no window system is there to open a window on, and no key script runs.
bool TerminalIsTheDisplay(const HostOptions& options);

// The colour form standard output takes when it is a terminal, found as the
// terminal frontend finds it; none when it is not a terminal.
std::optional<ColourMode> StandardOutputColours();

class TerminalSession {
 public:
  // Null with `error` set when there is no terminal to take.
  static std::unique_ptr<TerminalSession> Open(const TerminalRequest& request, std::string& error);
  virtual ~TerminalSession() = default;

  virtual Frontend& Display() = 0;
  // After the program: its closing output, then the terminal as it was found,
  // then a note on what it could not show and one on a paste it cut, if any.
  virtual void Finish(Machine& machine) = 0;
  // The closing output stands on the terminal's normal screen; otherwise (standard
  // output goes elsewhere) the host writes it to standard output.
  virtual bool ShowsClosingOutput() const = 0;
};

}  // namespace vesk
