#include "frontends/terminal/key_decoder.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/cp437.h"
#include "platform/pc_keys.h"

namespace vesk {
namespace {

constexpr char kEsc = '\x1b';
// Bracketed paste (DEC private mode 2004) brackets pasted text with these.
constexpr std::string_view kPasteStart = "\x1b[200~";
constexpr std::string_view kPasteEnd = "\x1b[201~";
// A sequence longer than this without its final byte is noise.
constexpr std::size_t kMaxSequence = 64;
// The longest answer string (OSC, APC) taken; a longer one is dropped.
constexpr std::size_t kMaxReply = 1024;

constexpr std::uint8_t F(int n) { return static_cast<std::uint8_t>(n <= 10 ? make::kF1 + n - 1 : make::kF11 + n - 11); }
constexpr std::uint8_t kKeypad5 = 0x4C, kRightShift = 0x36;

// CSI and SS3 sequences that end in a letter (xterm, the Linux console, kitty).
struct LetterKey {
  char final_byte;
  std::uint8_t make;
};
constexpr std::array<LetterKey, 11> kLetterKeys = {{
    {'A', make::kUp}, {'B', make::kDown}, {'C', make::kRight}, {'D', make::kLeft}, {'H', make::kHome},
    {'F', make::kEnd}, {'E', kKeypad5}, {'P', F(1)}, {'Q', F(2)}, {'R', F(3)}, {'S', F(4)},
}};

// rxvt's arrows with a modifier end in a to d (Shift in CSI, Ctrl in SS3).
constexpr std::array<std::uint8_t, 4> kArrowsByLetter = {make::kUp, make::kDown, make::kRight, make::kLeft};

// CSI n ~ (xterm, vt220, the Linux console, rxvt; kitty for the keys it shares).
struct NumberedKey {
  int number;
  std::uint8_t make;
  bool shift;  // rxvt's shifted F3 to F10
};
constexpr std::array<NumberedKey, 28> kNumberedKeys = {{
    {1, make::kHome, false}, {2, make::kIns, false},   {3, make::kDel, false},   {4, make::kEnd, false},
    {5, make::kPgUp, false}, {6, make::kPgDn, false},  {7, make::kHome, false},  {8, make::kEnd, false},
    {11, F(1), false},       {12, F(2), false},        {13, F(3), false},        {14, F(4), false},
    {15, F(5), false},       {17, F(6), false},        {18, F(7), false},        {19, F(8), false},
    {20, F(9), false},       {21, F(10), false},       {23, F(11), false},       {24, F(12), false},
    {25, F(3), true},        {26, F(4), true},         {28, F(5), true},         {29, F(6), true},
    {31, F(7), true},        {32, F(8), true},         {33, F(9), true},         {34, F(10), true},
}};

// The kitty protocol's codes (CSI code u) for keys that type no character.
struct KittyKey {
  int code;
  std::uint8_t make;
};
constexpr std::array<KittyKey, 21> kKittyKeys = {{
    {27, make::kEsc},      {13, make::kEnter},      {9, make::kTab},       {127, make::kBackspace},
    {57414, make::kEnter}, {57417, make::kLeft},    {57418, make::kRight}, {57419, make::kUp},
    {57420, make::kDown},  {57421, make::kPgUp},    {57422, make::kPgDn},  {57423, make::kHome},
    {57424, make::kEnd},   {57425, make::kIns},     {57426, make::kDel},   {57441, make::kLeftShift},
    {57442, make::kCtrl},  {57443, make::kAlt},     {57447, kRightShift},  {57448, make::kCtrl},
    {57449, make::kAlt},
}};

struct Step {
  std::size_t used = 0;  // 0: the sequence is not complete yet
  std::optional<TermInput> input;
};

TermInput Press(PcKey key) { return TermKey{key, KeyAction::Press}; }

// xterm's modifier parameter: 1 + shift 1, alt 2, ctrl 4.
Modifiers ModifiersOf(int parameter) {
  const int bits = parameter > 0 ? parameter - 1 : 0;
  return {.shift = (bits & 1) != 0, .ctrl = (bits & 4) != 0, .alt = (bits & 2) != 0};
}

KeyAction ActionOf(int event_type) {
  return event_type == 2 ? KeyAction::Repeat : event_type == 3 ? KeyAction::Release : KeyAction::Press;
}

std::optional<std::uint8_t> MakeOfCharacter(char32_t c) {
  const auto cp437 = UnicodeToCp437(c);
  if (!cp437) return std::nullopt;
  const std::uint8_t make = KeyForChar(*cp437).make;
  if (make == make::kAlt) return std::nullopt;
  return make;
}

// Parameters "1;5:3;97" as numbers: fields split by ';', sub-fields by ':'.
class Parameters {
 public:
  explicit Parameters(std::string_view text) {
    fields_.emplace_back(1, -1);
    for (char c : text) {
      if (c == ';') {
        fields_.emplace_back(1, -1);
      } else if (c == ':') {
        fields_.back().push_back(-1);
      } else if (c >= '0' && c <= '9') {
        int& v = fields_.back().back();
        v = (v < 0 ? 0 : v) * 10 + (c - '0');
        if (v > 0x10FFFF) v = 0x10FFFF;
      }
    }
  }
  int At(std::size_t field, std::size_t sub, int fallback) const {
    if (field >= fields_.size() || sub >= fields_[field].size() || fields_[field][sub] < 0) return fallback;
    return fields_[field][sub];
  }

 private:
  std::vector<std::vector<int>> fields_;
};

std::optional<TermInput> KittyKeyOf(const Parameters& p, Modifiers mods, KeyAction action) {
  const int code = p.At(0, 0, 0);
  for (const KittyKey& k : kKittyKeys) {
    if (k.code == code) return TermKey{KeyForMake(k.make, mods), action};
  }
  const char32_t base = static_cast<char32_t>(code);
  const auto make = MakeOfCharacter(base);
  if (action == KeyAction::Release) {
    if (!make) return std::nullopt;
    return TermKey{{*make, {}}, action};
  }
  if (mods.ctrl || mods.alt) {
    if (!make) return std::nullopt;
    return TermKey{KeyForMake(*make, mods), action};
  }
  char32_t typed = static_cast<char32_t>(p.At(2, 0, 0));
  if (typed == 0) typed = mods.shift && base >= U'a' && base <= U'z' ? base - U'a' + U'A' : base;
  const auto key = KeyTypingCharacter(typed);
  if (!key || typed < 0x20) return std::nullopt;
  return TermKey{*key, action};
}

std::optional<TermInput> CsiInput(std::string_view parameters, char final_byte) {
  if (parameters.starts_with('?')) {
    if (final_byte == 'u') return KittyFlags{Parameters(parameters.substr(1)).At(0, 0, 0)};
    if (final_byte == 'c') return TerminalReply{TerminalReply::Kind::DeviceAttributes, std::string(parameters.substr(1))};
    return std::nullopt;  // other replies: modes and the like
  }
  if (!parameters.empty() && (parameters[0] < '0' || parameters[0] > ';')) return std::nullopt;
  const Parameters p(parameters);
  Modifiers mods = ModifiersOf(p.At(1, 0, 1));
  const KeyAction action = ActionOf(p.At(1, 1, 1));
  switch (final_byte) {
    case 'u': return KittyKeyOf(p, mods, action);
    case 'Z': return TermKey{KeyForMake(make::kTab, {.shift = true}), action};
    case 'a': case 'b': case 'c': case 'd':  // rxvt: Shift with an arrow
      return Press(KeyForMake(kArrowsByLetter[final_byte - 'a'], {.shift = true}));
    case '~': case '$': case '^': case '@': {
      mods.shift = mods.shift || final_byte == '$' || final_byte == '@';
      mods.ctrl = mods.ctrl || final_byte == '^' || final_byte == '@';
      const int number = p.At(0, 0, 0);
      for (const NumberedKey& k : kNumberedKeys) {
        if (k.number != number) continue;
        mods.shift = mods.shift || k.shift;
        return TermKey{KeyForMake(k.make, mods), action};
      }
      return std::nullopt;
    }
    default:
      for (const LetterKey& k : kLetterKeys) {
        if (k.final_byte == final_byte) return TermKey{KeyForMake(k.make, mods), action};
      }
      return std::nullopt;
  }
}

Step DecodeCsi(std::string_view s) {
  if (s.size() < 3) return {};
  if (s[2] == '[') {  // the Linux console's F1 to F5: CSI [ A to CSI [ E
    if (s.size() < 4) return {};
    if (s[3] >= 'A' && s[3] <= 'E') return {4, Press(KeyForMake(F(s[3] - 'A' + 1)))};
    return {4, std::nullopt};
  }
  bool intermediate = false;
  for (std::size_t i = 2; i < s.size() && i < kMaxSequence; ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c == '$' && !intermediate) return {i + 1, CsiInput(s.substr(2, i - 2), '$')};  // rxvt's Shift
    if (c >= 0x30 && c <= 0x3F) continue;
    if (c >= 0x20 && c <= 0x2F) {
      intermediate = true;
      continue;
    }
    if (c >= 0x40 && c <= 0x7E) {
      if (intermediate) return {i + 1, std::nullopt};
      return {i + 1, CsiInput(s.substr(2, i - 2), static_cast<char>(c))};
    }
    return {i, std::nullopt};  // a control byte breaks the sequence; it is read on its own
  }
  if (s.size() >= kMaxSequence) return {kMaxSequence, std::nullopt};
  return {};
}

// SS3: xterm's cursor keys in application mode and F1 to F4; rxvt's Ctrl with an arrow.
Step DecodeSs3(std::string_view s) {
  if (s.size() < 3) return {};
  const char c = s[2];
  if (c >= 'a' && c <= 'd') return {3, Press(KeyForMake(kArrowsByLetter[c - 'a'], {.ctrl = true}))};
  if (c == 'M') return {3, Press(KeyForMake(make::kEnter))};
  for (const LetterKey& k : kLetterKeys) {
    if (k.final_byte == c) return {3, Press(KeyForMake(k.make))};
  }
  return {3, std::nullopt};
}

// Esc and one more byte: Alt with a key (the meta key sends an Esc first), or the
// Esc key followed by whatever comes next.
Step DecodeEscPlus(std::string_view s) {
  const auto c = static_cast<unsigned char>(s[1]);
  if (c >= 0x20 && c < 0x7F) {
    const PcKey typed = KeyForChar(c);
    if (typed.make != make::kAlt) return {2, Press(KeyForMake(typed.make, {.alt = true}))};
  }
  return {1, Press(KeyForMake(make::kEsc))};
}

Step DecodeUtf8Character(std::string_view s) {
  const auto lead = static_cast<unsigned char>(s[0]);
  const std::size_t length = lead >= 0xF0 && lead < 0xF8 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0) return {1, std::nullopt};
  if (s.size() < length) return {};
  std::string_view rest = s;
  const char32_t c = DecodeUtf8(rest).value_or(U'\uFFFD');
  const std::size_t used = s.size() - rest.size();
  const auto key = KeyTypingCharacter(c);
  if (!key) return {used, std::nullopt};  // no code page 437 form: dropped
  return {used, Press(*key)};
}

PcKey ControlOrAsciiKey(std::uint8_t c) {
  if (c == 0x7F || c == 0x08) return KeyForMake(make::kBackspace);
  if (c == 0x00) return KeyForMake(0x03, {.ctrl = true});  // Ctrl-Space and Ctrl-2 send NUL
  return KeyForChar(c);
}

// An answer string: OSC (ESC ] and a number) up to BEL or ST, the graphics
// protocol's APC (ESC _ G) up to ST. Alt with ] or _ sends no such thing.
bool StartsReply(std::string_view s) {
  return (s[1] == ']' && s[2] >= '0' && s[2] <= '9') || (s[1] == '_' && s[2] == 'G');
}

Step DecodeReply(std::string_view s) {
  const auto kind = s[1] == ']' ? TerminalReply::Kind::Osc : TerminalReply::Kind::Graphics;
  for (std::size_t i = 2; i < s.size() && i < kMaxReply; ++i) {
    const bool bel = s[i] == '\a' && kind == TerminalReply::Kind::Osc;
    const bool st = s[i] == kEsc && i + 1 < s.size() && s[i + 1] == '\\';
    if (bel || st) return {i + (st ? 2 : 1), TerminalReply{kind, std::string(s.substr(2, i - 2))}};
    if (s[i] == kEsc && i + 1 == s.size()) return {};
  }
  if (s.size() >= kMaxReply) return {kMaxReply, std::nullopt};
  return {};
}

// What a pasted text holds: any character but the controls, Tab and the line
// breaks. Anything else is a key pressed after a paste whose end was lost.
bool EndsPastedText(char c) {
  const auto b = static_cast<unsigned char>(c);
  return (b < 0x20 && b != '\t' && b != '\n' && b != '\r') || b == 0x7F;
}

Step DecodeOne(std::string_view s) {
  const auto b = static_cast<unsigned char>(s[0]);
  if (b == kEsc) {
    if (s.size() == 1) return {};
    if (s[1] == '[') return DecodeCsi(s);
    if (s[1] == 'O') return DecodeSs3(s);
    if (s[1] == ']' || s[1] == '_') {
      if (s.size() == 2) return {};
      if (StartsReply(s)) return DecodeReply(s);
    }
    return DecodeEscPlus(s);
  }
  if (b >= 0x80) return DecodeUtf8Character(s);
  return {1, Press(ControlOrAsciiKey(b))};
}

}  // namespace

bool KeyDecoder::TakePasteText(std::string_view& rest, bool complete, std::vector<TermInput>& inputs) {
  const auto* stop = std::find_if(rest.begin(), rest.end(), EndsPastedText);
  paste_.append(rest.begin(), stop);
  rest.remove_prefix(static_cast<std::size_t>(stop - rest.begin()));
  if (rest.starts_with(kPasteEnd)) {
    rest.remove_prefix(kPasteEnd.size());
  } else if (!complete && kPasteEnd.starts_with(rest)) {
    return false;  // nothing more yet, or the start of the end
  }
  // Otherwise the paste's end was lost: a key (after the silence, a lone Esc too)
  // ends it and is read as the key it is.
  inputs.push_back(PastedText{std::move(paste_)});
  paste_.clear();
  in_paste_ = false;
  return true;
}

std::vector<TermInput> KeyDecoder::Decode(bool complete) {
  std::vector<TermInput> inputs;
  std::string_view rest = pending_;
  while (!rest.empty() || (in_paste_ && complete)) {
    if (in_paste_) {
      if (!TakePasteText(rest, complete, inputs)) break;
      continue;
    }
    if (rest.starts_with(kPasteStart)) {
      rest.remove_prefix(kPasteStart.size());
      in_paste_ = true;
      continue;
    }
    Step step = DecodeOne(rest);
    if (step.used == 0) {
      if (!complete) break;
      // Nothing more is coming: an Esc stands alone, Alt with ] or _ (which may
      // have begun an answer) is that key, a broken character goes.
      if (rest == "\x1b]" || rest == "\x1b_") {
        step = DecodeEscPlus(rest);
      } else {
        step = {1, rest[0] == kEsc ? std::optional<TermInput>(Press(KeyForMake(make::kEsc))) : std::nullopt};
      }
    }
    if (step.input) inputs.push_back(*step.input);
    rest.remove_prefix(step.used);
  }
  pending_.erase(0, pending_.size() - rest.size());
  return inputs;
}

std::vector<TermInput> KeyDecoder::Feed(std::string_view bytes) {
  pending_ += bytes;
  return Decode(false);
}

std::optional<Nanos> KeyDecoder::Patience() const {
  if (in_paste_) return kPasteSilence;
  if (!pending_.empty()) return kEscTimeout;
  return std::nullopt;
}

std::vector<TermInput> KeyDecoder::Silence(Nanos quiet) {
  const auto patience = Patience();
  if (!patience || quiet < *patience) return {};
  return Decode(true);
}

}  // namespace vesk
