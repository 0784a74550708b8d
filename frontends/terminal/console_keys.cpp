#include "frontends/terminal/console_keys.h"

#include <array>
#include <string_view>

#include "platform/cp437.h"

namespace vesk {
namespace {

// dwControlKeyState's bits (wincon.h).
constexpr std::uint32_t kRightAlt = 0x01, kLeftAlt = 0x02, kRightCtrl = 0x04, kLeftCtrl = 0x08, kShift = 0x10;

// How xterm sends a key without a character: CSI or SS3 and a final byte, or CSI
// and a number before "~"; with modifiers always CSI, "1;" or the number, then
// ";" and 1 + the modifiers' bits.
enum class Form { Csi, Ss3, Tilde };
struct KeySequence {
  std::uint16_t virtual_key;
  Form form;
  std::string_view code;  // the final byte, or the number before "~"
};
constexpr std::array<KeySequence, 22> kKeySequences = {{
    {0x26, Form::Csi, "A"},   {0x28, Form::Csi, "B"},   {0x27, Form::Csi, "C"},   {0x25, Form::Csi, "D"},
    {0x24, Form::Csi, "H"},   {0x23, Form::Csi, "F"},   {0x2D, Form::Tilde, "2"}, {0x2E, Form::Tilde, "3"},
    {0x21, Form::Tilde, "5"}, {0x22, Form::Tilde, "6"}, {0x70, Form::Ss3, "P"},   {0x71, Form::Ss3, "Q"},
    {0x72, Form::Ss3, "R"},   {0x73, Form::Ss3, "S"},   {0x74, Form::Tilde, "15"}, {0x75, Form::Tilde, "17"},
    {0x76, Form::Tilde, "18"}, {0x77, Form::Tilde, "19"}, {0x78, Form::Tilde, "20"}, {0x79, Form::Tilde, "21"},
    {0x7A, Form::Tilde, "23"}, {0x7B, Form::Tilde, "24"},
}};
constexpr std::uint16_t kEscapeKey = 0x1B;

int ModifierBits(std::uint32_t control_keys) {
  int bits = 0;
  if (control_keys & kShift) bits |= 1;
  if (control_keys & (kLeftAlt | kRightAlt)) bits |= 2;
  if (control_keys & (kLeftCtrl | kRightCtrl)) bits |= 4;
  return bits;
}

// Appended piece by piece: GCC 12 at -O3 takes a literal put before a temporary
// string for overlapping copies (a false -Wrestrict).
void AppendSequence(const KeySequence& key, int modifiers, std::string& bytes) {
  const bool ss3 = key.form == Form::Ss3 && modifiers == 0;
  bytes += ss3 ? "\x1bO" : "\x1b[";
  if (key.form != Form::Tilde && modifiers != 0) bytes += '1';
  if (key.form == Form::Tilde) bytes += key.code;
  if (modifiers != 0) {
    bytes += ';';
    bytes += std::to_string(1 + modifiers);
  }
  bytes += key.form == Form::Tilde ? std::string_view("~") : key.code;
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c < 0xDC00; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c < 0xE000; }

}  // namespace

void ConsoleKeys::Take(const ConsoleKeyEvent& event, std::string& bytes) {
  if (!event.down) return;
  const char16_t c = event.character;
  if (c == 0) {
    if (event.virtual_key == kEscapeKey) bytes += '\x1b';
    for (const KeySequence& key : kKeySequences) {
      if (key.virtual_key == event.virtual_key) AppendSequence(key, ModifierBits(event.control_keys), bytes);
    }
    return;
  }
  // A half of a pair without its other half is no character: it is dropped.
  if (IsHighSurrogate(c)) {
    high_surrogate_ = c;
    return;
  }
  if (IsLowSurrogate(c)) {
    if (high_surrogate_ != 0) AppendUtf8(bytes, 0x10000 + ((high_surrogate_ - 0xD800) << 10) + (c - 0xDC00));
    high_surrogate_ = 0;
    return;
  }
  high_surrogate_ = 0;
  AppendUtf8(bytes, c);
}

}  // namespace vesk
