#include "host/console_output.h"

#include "frontends/render/console_text.h"

namespace vesk {

std::string ConsoleOutput(const Machine& machine, std::optional<ColourMode> colours) {
  // The rows stay after the run: a blinking character in its visible phase, and
  // the rows down to where the program's console (the BIOS cursor) stands.
  FrameView frame = machine.Frame();
  frame.blink_visible = true;
  frame.cursor_row = machine.Bda().Read8(bda::kCursorRow);
  return ConsoleTextOf(frame, {.colours = colours}).text;
}

}  // namespace vesk
