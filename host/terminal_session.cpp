#include "host/terminal_session.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace vesk {
namespace {

std::string_view Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

bool TerminalIsTheDisplay(const HostOptions& options) {
  const bool display = !Environment("DISPLAY").empty() || !Environment("WAYLAND_DISPLAY").empty();
  return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO) && !display && options.keys.empty();
}

std::unique_ptr<TerminalSession> TerminalSession::Open(std::string& error) {
  // The Linux console knows neither the kitty protocol nor cursor shapes, and
  // prints what it does not know.
  const bool linux_console = Environment("TERM") == "linux";
  auto tty = TtyOwner::Open({.kitty_keyboard = !linux_console, .cursor_shapes = !linux_console}, error);
  if (!tty) return nullptr;
  const TerminalSettings settings{
      .colours = ColourModeFor(Environment("COLORTERM"), Environment("TERM")),
      .cursor_shapes = !linux_console,
      .closing_output_here = isatty(STDOUT_FILENO) != 0,
  };
  return std::unique_ptr<TerminalSession>(new TerminalSession(std::move(tty), settings));
}

TerminalSession::TerminalSession(std::unique_ptr<TtyOwner> tty, TerminalSettings settings)
    : tty_(std::move(tty)),
      frontend_(std::make_unique<TerminalFrontend>(*tty_, settings)),
      shows_closing_output_(settings.closing_output_here) {}

void TerminalSession::Finish(Machine& machine) {
  frontend_->Finish(machine);
  tty_.reset();
}

}  // namespace vesk
