// The terminal the host's own form takes (terminal_session_posix.cpp or
// terminal_session_windows.cpp) and how the frontend is to show the magazine in
// it; terminal_session.cpp makes the session of it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "frontends/terminal/terminal_frontend.h"
#include "frontends/terminal/terminal_kind.h"
#include "frontends/terminal/tty_owner.h"
#include "host/terminal_session.h"

namespace vesk {

struct TakenTerminal {
  std::unique_ptr<TtyOwner> tty;
  TerminalSettings settings;
  std::string note;  // one line for standard error once the terminal is back
};

// The settings the terminal was found to take, met with what the request asks
// of them: each form of TakeTerminal hands its findings here before it asks the
// terminal anything, so a request's field is met in this one place
// (terminal_session.cpp).
TerminalSettings AsRequested(const TerminalRequest& request, TerminalSettings found);
// The terminal taken and asked what it can do; none with `error` set when there
// is none to take or it cannot show the magazine.
std::optional<TakenTerminal> TakeTerminal(const TerminalRequest& request, std::string& error);
// The terminal taken for the line mode: raw input, plain lines out, nothing asked.
std::optional<TakenTerminal> TakeTerminalForLines(const TerminalRequest& request, std::string& error);

}  // namespace vesk
