/*
 * Turns pasted text into key presses held in one queue. Keys pressed while it is not empty join
 * its back, so order is kept, and each typing call takes at most one from its front.
 */
#include "platform/typist.h"

#include "platform/cp437.h"
#include "platform/pc_keys.h"

namespace vesk {
namespace {

constexpr std::uint8_t kCtrlC = 0x03;

bool StopsAPaste(const PcKey& key) { return key.make == make::kEsc || key.word.character == kCtrlC; }

}  // namespace

bool Typist::Paste(std::string_view utf8) {
  bool dropped = false;
  while (const auto c = DecodeUtf8(utf8)) {
    if (*c < 0x20 || *c == 0x7F) continue;
    const auto key = KeyTypingCharacter(*c);
    if (!key) continue;
    // The limit counts keys already waiting: with 78 queued, a paste of 5 adds 2 and returns true.
    if (keys_.size() < kMaxPastedKeys) {
      keys_.push_back(*key);
    } else {
      dropped = true;
    }
  }
  return dropped;
}

bool Typist::QueueBehindPaste(const PcKey& key) {
  if (keys_.empty()) return false;
  if (StopsAPaste(key)) {
    keys_.clear();
    return false;
  }
  // No limit applies here, so the queue may pass kMaxPastedKeys.
  keys_.push_back(key);
  return true;
}

void Typist::TypeWhenRingEmpty(Machine& machine) {
  if (keys_.empty() || !machine.Keys().BufferEmpty()) return;
  const PcKey key = keys_.front();
  keys_.pop_front();
  machine.KeyDown(key, false);
  machine.KeyUp(key.make);
}

std::string PasteCutLine() {
  return "a paste types at most " + std::to_string(Typist::kMaxPastedKeys) +
         " keys (a line's worth): the rest was dropped; Esc or Ctrl-C stops a paste";
}

}  // namespace vesk
