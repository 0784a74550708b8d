// Questions put to the terminal as the magazine takes it, and what the answers
// say it can do. The questions end with a request for the device attributes
// (DA1), which every terminal answers, and answers in order: once that answer is
// in, any other that has not come is not coming. State: the answers so far.
#pragma once

#include <string>

#include "frontends/terminal/key_decoder.h"
#include "frontends/terminal/tty_owner.h"

namespace vesk {

struct ProbeQuestions {
  // Whether colours of the terminal's palette can be set: colour 0 is set to
  // black and asked for (tmux answers only for a colour that was set), so the
  // palette must be given back (OSC 104) whatever the answer.
  bool palette = false;
  bool kitty_graphics = false;  // the graphics protocol's query (a=q)
};

struct ProbeAnswers {
  bool finished = false;  // the device attributes came: nothing more will
  bool palette = false;   // a colour of the palette came back
  bool kitty_graphics = false;
  bool sixel = false;  // the device attributes list 4
  friend bool operator==(const ProbeAnswers&, const ProbeAnswers&) = default;
};

std::string QuestionBytes(const ProbeQuestions& questions);
// Notes what one input from the terminal answers; keys answer nothing.
void TakeAnswer(const TermInput& input, ProbeAnswers& answers);

// Asks and reads the answers until the device attributes come or `patience_ms`
// passes. Keys typed meanwhile are dropped: nothing is shown yet to type at.
ProbeAnswers AskTerminal(TtyOwner& tty, const ProbeQuestions& questions, int patience_ms);

}  // namespace vesk
