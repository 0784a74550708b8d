/*
 * Decodes pasted text until DecodeUtf8 has no more to give, queues the keys that type it, and
 * sends each one as a press followed by its release.
 */
#include "platform/typist.h"

#include "platform/cp437.h"
#include "platform/pc_keys.h"

namespace vesk {

void Typist::Paste(std::string_view utf8) {
  while (const auto c = DecodeUtf8(utf8)) {
    if (*c < 0x20 || *c == 0x7F) continue;
    if (const auto key = KeyTypingCharacter(*c)) keys_.push_back(*key);
  }
}

void Typist::TypeWhenRingEmpty(Machine& machine) {
  if (keys_.empty() || !machine.Keys().BufferEmpty()) return;
  const PcKey key = keys_.front();
  keys_.pop_front();
  machine.KeyDown(key, false);
  machine.KeyUp(key.make);
}

}  // namespace vesk
