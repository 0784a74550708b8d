// The terminal on Windows: the console vesk.exe was started from. It is a
// 24-bit VT terminal with cursor shapes and no terminfo entry; it shows no
// pictures (neither kitty's nor sixel) and takes no kitty keyboard protocol.
// --video=auto keeps choosing the window: a window program started from a
// console is as likely meant to open its window.
#include "host/taken_terminal.h"
#include "host/terminal_session.h"

#include <unistd.h>
#include <windows.h>  // last: its macros (FreeModule) would rename our names

namespace vesk {

bool TerminalIsTheDisplay(const HostOptions&) { return false; }

// The console takes 24-bit colours.
std::optional<ColourMode> StandardOutputColours() {
  if (!isatty(STDOUT_FILENO)) return std::nullopt;
  return ColourMode::TrueColour;
}

std::optional<TakenTerminal> TakeTerminal(const TerminalRequest& request, std::string& error) {
  auto tty = TtyOwner::Open({.kitty_keyboard = false, .cursor_shapes = true}, error);
  if (!tty) return std::nullopt;
  tty->TakeTitle(false);  // the console keeps no stack of titles; cmd gives its own back
  DWORD mode = 0;
  const TerminalSettings found{
      .colours = ColourMode::TrueColour,
      .cursor_shapes = true,
      .pictures = PictureForm::Text,
      .closing_output_here = GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0,
  };
  const TerminalSettings settings = AsRequested(request, found);
  std::string note;
  if (request.pixels == PixelChoice::Kitty || request.pixels == PixelChoice::Sixel) {
    note = "the Windows console shows no pictures: the magazine was shown as text";
  }
  return TakenTerminal{std::move(tty), settings, std::move(note)};
}

}  // namespace vesk
