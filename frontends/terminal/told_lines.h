// The terminal's line mode: instead of the picture, the screen's words told as
// lines of plain text (told_words.h) for a screen reader reading the terminal
// (Orca, Speakup, NVDA or JAWS over SSH) and brltty, and at the end the
// program's closing output as lines. No cursor addressing, no colours: each
// line ends with CR LF, as the terminal in raw mode moves on no other way.
// State: the words told so far.
#pragma once

#include <string>

#include "frontends/render/told_words.h"
#include "platform/machine.h"

namespace vesk {

class ToldLines {
 public:
  // What to write for the words told since the last call; empty when none are new.
  std::string Next(const Machine& machine);
  // The closing output as it stands on the console, once the program has ended.
  static std::string Closing(const Machine& machine);

 private:
  WordsTeller teller_;
};

}  // namespace vesk
