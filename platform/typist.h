// Pasted text typed into the machine as a person types it: one key at a time, the
// next only when the program has taken the last out of the BIOS ring, so a paste
// longer than the ring's 15 keys loses nothing and a keyboard flush drops at most
// the key in the ring. Each key is a tap: its make and break codes reach port 60h.
// State: the keys still to type.
#pragma once

#include <deque>
#include <string_view>

#include "platform/machine.h"

namespace vesk {

class Typist {
 public:
  // Adds a pasted text (UTF-8). Characters code page 437 cannot show are dropped,
  // and so are line breaks, tabs and the other control characters: a paste types
  // text and never presses Enter or Esc.
  void Paste(std::string_view utf8);
  // A key pressed while a paste is being typed waits its turn behind it.
  void Add(const PcKey& key) { keys_.push_back(key); }
  // Types the next key when the ring is empty.
  void TypeWhenRingEmpty(Machine& machine);
  bool Typing() const { return !keys_.empty(); }

 private:
  std::deque<PcKey> keys_;
};

}  // namespace vesk
