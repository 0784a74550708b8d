// The Windows console's key events as terminal bytes: each read by the key
// decoder as the key that was pressed, whether the console sent the key's VT
// sequence as characters (a real console in VT input mode) or the key alone
// (wine's console); characters as UTF-8, a pair of UTF-16 halves as one.
#include <gtest/gtest.h>

#include "frontends/terminal/console_keys.h"
#include "frontends/terminal/key_decoder.h"
#include "platform/pc_keys.h"

namespace vesk {
namespace {

constexpr std::uint32_t kRightAlt = 0x01, kLeftAlt = 0x02, kRightCtrl = 0x04, kLeftCtrl = 0x08, kShift = 0x10;
constexpr std::uint8_t kF5 = make::kF1 + 4;

ConsoleKeyEvent Key(std::uint16_t virtual_key, std::uint32_t control_keys = 0) {
  return {.virtual_key = virtual_key, .control_keys = control_keys};
}
ConsoleKeyEvent Char(char16_t c) { return {.character = c}; }

std::string BytesOf(const std::vector<ConsoleKeyEvent>& events) {
  ConsoleKeys keys;
  std::string bytes;
  for (const ConsoleKeyEvent& event : events) keys.Take(event, bytes);
  return bytes;
}

std::vector<TermInput> Decoded(const std::vector<ConsoleKeyEvent>& events) {
  KeyDecoder decoder;
  std::vector<TermInput> inputs = decoder.Feed(BytesOf(events));
  for (TermInput& input : decoder.Silence(KeyDecoder::kEscTimeout)) inputs.push_back(std::move(input));  // a lone Esc
  return inputs;
}

TermInput Make(std::uint8_t make, Modifiers mods = {}) { return TermKey{KeyForMake(make, mods)}; }
TermInput Typed(std::uint8_t c) { return TermKey{KeyForChar(c)}; }

TEST(ConsoleKeys, EachEventIsReadAsItsKey) {
  struct Case {
    const char* name;
    std::vector<ConsoleKeyEvent> events;
    TermInput key;
  };
  const Case cases[] = {
      {"Down alone", {Key(0x28)}, Make(make::kDown)},
      {"Down as VT characters", {Char(0x1B), Char('['), Char('B')}, Make(make::kDown)},
      {"PgDn", {Key(0x22)}, Make(make::kPgDn)},
      {"Del", {Key(0x2E)}, Make(make::kDel)},
      {"F1", {Key(0x70)}, Make(make::kF1)},
      {"F12", {Key(0x7B)}, Make(make::kF12)},
      {"Esc alone", {Key(0x1B)}, Make(make::kEsc)},
      {"Esc as a character", {Char(0x1B)}, Make(make::kEsc)},
      {"Ctrl-Left", {Key(0x25, kLeftCtrl)}, Make(make::kLeft, {.ctrl = true})},
      {"Shift-F1", {Key(0x70, kShift)}, Make(make::kF1, {.shift = true})},
      {"Shift-F5", {Key(0x74, kShift)}, Make(kF5, {.shift = true})},
      {"a letter", {Char('q')}, Typed('q')},
      {"Ctrl-C as a key", {Char(0x03)}, Typed(0x03)},
      {"Enter", {{.virtual_key = 0x0D, .character = '\r'}}, Make(make::kEnter)},
      {"a letter beyond ASCII", {Char(u'é')}, TermKey{*KeyTypingCharacter(U'é')}},
  };
  for (const Case& c : cases) EXPECT_EQ(Decoded(c.events), std::vector<TermInput>{c.key}) << c.name;
}

// Every key that types no character, alone and with each modifier (either Alt,
// either Ctrl, Shift, and all three), in each of its forms: CSI, SS3 and CSI ~.
TEST(ConsoleKeys, EachKeyWithEachModifierIsReadAsThatKey) {
  struct NamedKey {
    std::uint16_t virtual_key;
    std::uint8_t make;
  };
  const NamedKey keys[] = {
      {0x26, make::kUp},     {0x28, make::kDown},     {0x27, make::kRight},    {0x25, make::kLeft},
      {0x24, make::kHome},   {0x23, make::kEnd},      {0x2D, make::kIns},      {0x2E, make::kDel},
      {0x21, make::kPgUp},   {0x22, make::kPgDn},     {0x70, make::kF1},       {0x71, make::kF1 + 1},
      {0x72, make::kF1 + 2}, {0x73, make::kF1 + 3},   {0x74, make::kF1 + 4},   {0x75, make::kF1 + 5},
      {0x76, make::kF1 + 6}, {0x77, make::kF1 + 7},   {0x78, make::kF1 + 8},   {0x79, make::kF1 + 9},
      {0x7A, make::kF11},    {0x7B, make::kF12},
  };
  struct Held {
    const char* name;
    std::uint32_t control_keys;
    Modifiers mods;
  };
  const Held modifiers[] = {
      {"none", 0, {}},
      {"Shift", kShift, {.shift = true}},
      {"left Ctrl", kLeftCtrl, {.ctrl = true}},
      {"right Ctrl", kRightCtrl, {.ctrl = true}},
      {"left Alt", kLeftAlt, {.alt = true}},
      {"right Alt", kRightAlt, {.alt = true}},
      {"Shift, Ctrl and Alt", kShift | kLeftCtrl | kRightAlt, {.shift = true, .ctrl = true, .alt = true}},
  };
  for (const NamedKey& key : keys) {
    for (const Held& held : modifiers) {
      EXPECT_EQ(Decoded({Key(key.virtual_key, held.control_keys)}), std::vector<TermInput>{Make(key.make, held.mods)})
          << "virtual key " << key.virtual_key << " with " << held.name;
    }
  }
}

TEST(ConsoleKeys, ReleasesAndLoneHalvesTypeNothingAndAPairIsOneCharacter) {
  ConsoleKeyEvent released = Char('q');
  released.down = false;
  EXPECT_EQ(BytesOf({released, Key(0x10, kShift), Key(0x11, kLeftCtrl)}), "") << "a release, Shift and Ctrl alone";
  EXPECT_EQ(BytesOf({Char(0xD83D), Char(0xDE00)}), "\xF0\x9F\x98\x80");
  EXPECT_EQ(BytesOf({Char(0xDE00), Char('a'), Char(0xD83D), Char('b')}), "ab");
}

}  // namespace
}  // namespace vesk
