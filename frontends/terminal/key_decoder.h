// The input side of the terminal: bytes from the terminal in, PC keys out. It
// reads the sequences of xterm, rxvt, the Linux console and the kitty keyboard
// protocol, bracketed paste, and the terminal's answers to our questions. State: the bytes of a sequence not yet complete,
// whether a paste has begun and not ended, and its text so far. Whether a lone
// Esc is the Esc key or the start of a sequence, and whether a paste whose end
// has not come is over, is decided by how long nothing more has come: the caller
// keeps the time and says how long (Silence), so no sleeping here.
#pragma once

#include <optional>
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
  // An Esc with nothing after it for this long is the Esc key.
  static constexpr Nanos kEscTimeout = 50'000'000;
  // A paste whose end has not come after this long of nothing more is over (its
  // end was lost): longer than the gaps between the bursts of a long paste over a
  // slow SSH link, short enough that the next key acts. A key sequence or a
  // control character other than Tab and the line breaks, which no pasted text
  // holds, ends it at once and is read as the key it is.
  static constexpr Nanos kPasteSilence = 500'000'000;

  // Decodes every complete sequence; an incomplete one at the end waits.
  std::vector<TermInput> Feed(std::string_view bytes);
  // How long after the last bytes the decoder decides by itself what waits (an
  // incomplete sequence, a paste not ended); none while nothing waits.
  std::optional<Nanos> Patience() const;
  // Nothing has come for `quiet` since the last bytes: once that is as long as
  // the patience, a waiting Esc is the Esc key, a broken sequence is dropped and
  // a paste not ended ends with its text so far.
  std::vector<TermInput> Silence(Nanos quiet);

 private:
  std::vector<TermInput> Decode(bool complete);
  // Takes the paste's text from the front of `rest`; false while the paste goes on.
  bool TakePasteText(std::string_view& rest, bool complete, std::vector<TermInput>& inputs);
  std::string pending_;
  bool in_paste_ = false;
  std::string paste_;
};

}  // namespace vesk
