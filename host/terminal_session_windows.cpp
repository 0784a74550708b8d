// The Windows build shows the magazine in its window or runs it headless: the
// console frontend is not part of it, so --video=auto never picks the console
// and --video=terminal says why it cannot.
#include "host/terminal_session.h"

#include <unistd.h>

namespace vesk {

bool TerminalIsTheDisplay(const HostOptions&) { return false; }

// The console takes 24-bit colours.
std::optional<ColourMode> StandardOutputColours() {
  if (!isatty(STDOUT_FILENO)) return std::nullopt;
  return ColourMode::TrueColour;
}

std::unique_ptr<TerminalSession> TerminalSession::Open(PixelChoice, std::string& error) {
  error = "the Windows build has no console frontend (--video=sdl shows the window)";
  return nullptr;
}

}  // namespace vesk
