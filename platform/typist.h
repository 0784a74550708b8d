// Pasted text typed into the machine as a person types it: one key at a time, the
// next only when the program has taken the last out of the BIOS ring, so a paste
// longer than the ring's 15 keys loses nothing and a keyboard flush drops at most
// the key in the ring. Each key is a tap: its make and break codes reach port 60h.
// A paste types at most one line field's worth, and Esc or Ctrl-C drops what is
// left of it. State: the keys still to type.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "platform/machine.h"

namespace vesk {

class Typist {
 public:
  // The most keys a paste leaves waiting to be typed: the longest text the line
  // input field holds (EditLine::kMaxLength), so a pasted file name arrives
  // whole. The program takes a key only as fast as the screen it is on answers
  // it (the main menu about 7 a second), so more would hold the reader for minutes.
  static constexpr std::size_t kMaxPastedKeys = 80;

  // Adds a pasted text (UTF-8). Characters code page 437 cannot show are dropped,
  // and so are line breaks, tabs and the other control characters: a paste types
  // text and never presses Enter or Esc. Keys beyond kMaxPastedKeys waiting are
  // dropped too; returns whether any were.
  bool Paste(std::string_view utf8);
  // A key pressed while a paste is being typed waits its turn behind it (true),
  // except Esc and Ctrl-C: they drop the rest of the paste and are the caller's
  // to press at once (false), as is any key while nothing is being typed.
  bool QueueBehindPaste(const PcKey& key);
  // Types the next key when the ring is empty.
  void TypeWhenRingEmpty(Machine& machine);
  bool Typing() const { return !keys_.empty(); }

 private:
  std::deque<PcKey> keys_;
};

// What a frontend says when a paste was cut.
std::string PasteCutLine();

}  // namespace vesk
