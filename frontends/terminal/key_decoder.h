// The input side of the terminal: bytes from the terminal in, PC keys out. It
// reads the sequences of xterm, rxvt, the Linux console and the kitty keyboard
// protocol. State: the bytes of a sequence not yet complete. Whether a lone Esc
// is the Esc key or the start of a sequence is decided by a timeout that the
// caller keeps: when it passes, the caller says so (Timeout), so no sleeping here.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/types.h"

namespace vesk {

// Press for every key of a terminal without event types; the kitty protocol's
// event types tell repeats and releases apart.
enum class KeyAction { Press, Repeat, Release };

struct TermKey {
  PcKey key;
  KeyAction action = KeyAction::Press;
  friend bool operator==(const TermKey&, const TermKey&) = default;
};

// The terminal's answer to the kitty keyboard protocol's query (CSI ? u): the
// flags it has turned on.
struct KittyFlags {
  int flags = 0;
  friend bool operator==(const KittyFlags&, const KittyFlags&) = default;
};

using TermInput = std::variant<TermKey, KittyFlags>;

class KeyDecoder {
 public:
  // Decodes every complete sequence; an incomplete one at the end waits.
  std::vector<TermInput> Feed(std::string_view bytes);
  // True while bytes wait for the rest of their sequence.
  bool Waiting() const { return !pending_.empty(); }
  // The caller's Esc timeout has passed with nothing more: a waiting Esc is the
  // Esc key, a broken sequence is dropped.
  std::vector<TermInput> Timeout();

 private:
  std::vector<TermInput> Decode(bool complete);
  std::string pending_;
};

}  // namespace vesk
