// The input side of the terminal: bytes from the terminal in, PC keys out. It
// reads the sequences of xterm, rxvt, the Linux console and the kitty keyboard
// protocol, bracketed paste, and the terminal's answers to our questions. State: the bytes of a sequence not yet complete,
// whether they are inside a paste. Whether a lone Esc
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

// A bracketed paste's text, as the terminal sent it (UTF-8), whole.
struct PastedText {
  std::string utf8;
  friend bool operator==(const PastedText&, const PastedText&) = default;
};

// The terminal's answer to a question put to it: its device attributes (CSI ? ...
// c), a colour of its palette (OSC 4), or the graphics protocol's (APC G). `text`
// is what stands between the introducer and the terminator.
struct TerminalReply {
  enum class Kind { DeviceAttributes, Osc, Graphics };
  Kind kind;
  std::string text;
  friend bool operator==(const TerminalReply&, const TerminalReply&) = default;
};

using TermInput = std::variant<TermKey, KittyFlags, PastedText, TerminalReply>;

class KeyDecoder {
 public:
  // Decodes every complete sequence; an incomplete one at the end waits.
  std::vector<TermInput> Feed(std::string_view bytes);
  // True while bytes wait for the rest of their sequence (a paste waits for its
  // end however long it takes).
  bool Waiting() const { return !pending_.empty() && !in_paste_; }
  // The caller's Esc timeout has passed with nothing more: a waiting Esc is the
  // Esc key, a broken sequence is dropped.
  std::vector<TermInput> Timeout();

 private:
  std::vector<TermInput> Decode(bool complete);
  std::string pending_;
  bool in_paste_ = false;
};

}  // namespace vesk
