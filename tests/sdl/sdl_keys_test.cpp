// The host keyboard as a PC's: SDL's key positions to set-1 make codes and words.
#include "frontends/sdl/sdl_keys.h"

#include <gtest/gtest.h>

#include "platform/pc_keys.h"

namespace vesk {
namespace {

// A make code alone does not tell all keys apart. Up and keypad 8 both give 72, Return and keypad
// Enter both 0x1C, and the left and right Ctrl and Alt keys share theirs; only the two Shift keys
// differ, 0x2A and 0x36.
TEST(SdlKeys, KeyPositionsBecomeSetOneMakeCodes) {
  struct Case {
    SDL_Scancode scancode;
    std::uint8_t make;
  };
  for (const Case& c : {Case{SDL_SCANCODE_ESCAPE, 0x01}, Case{SDL_SCANCODE_1, 0x02}, Case{SDL_SCANCODE_0, 0x0B},
                        Case{SDL_SCANCODE_Q, 0x10}, Case{SDL_SCANCODE_E, 0x12}, Case{SDL_SCANCODE_RETURN, 0x1C},
                        Case{SDL_SCANCODE_A, 0x1E}, Case{SDL_SCANCODE_Z, 0x2C}, Case{SDL_SCANCODE_M, 0x32},
                        Case{SDL_SCANCODE_SPACE, 0x39}, Case{SDL_SCANCODE_F1, 0x3B}, Case{SDL_SCANCODE_F10, 0x44},
                        Case{SDL_SCANCODE_F11, 0x57}, Case{SDL_SCANCODE_F12, 0x58}, Case{SDL_SCANCODE_UP, 72},
                        Case{SDL_SCANCODE_DOWN, 80}, Case{SDL_SCANCODE_PAGEUP, 73}, Case{SDL_SCANCODE_PAGEDOWN, 81},
                        Case{SDL_SCANCODE_LEFT, 0x4B}, Case{SDL_SCANCODE_RIGHT, 0x4D}, Case{SDL_SCANCODE_HOME, 0x47},
                        Case{SDL_SCANCODE_END, 0x4F}, Case{SDL_SCANCODE_INSERT, 0x52}, Case{SDL_SCANCODE_DELETE, 0x53},
                        Case{SDL_SCANCODE_KP_8, 72}, Case{SDL_SCANCODE_KP_ENTER, 0x1C}, Case{SDL_SCANCODE_LSHIFT, 0x2A},
                        Case{SDL_SCANCODE_RSHIFT, 0x36}, Case{SDL_SCANCODE_LCTRL, 0x1D}, Case{SDL_SCANCODE_RCTRL, 0x1D},
                        Case{SDL_SCANCODE_LALT, 0x38}, Case{SDL_SCANCODE_RALT, 0x38}}) {
    SCOPED_TRACE(SDL_GetScancodeName(c.scancode));
    EXPECT_EQ(MakeCodeFor(c.scancode), c.make);
  }
}

// Both lookups must come back empty, so that a caller of either one gets no key at all rather than
// a key with code 0.
TEST(SdlKeys, KeysAPcDoesNotHaveSendNothing) {
  for (const SDL_Scancode s : {SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_LGUI, SDL_SCANCODE_F13, SDL_SCANCODE_MUTE,
                               SDL_SCANCODE_PRINTSCREEN, SDL_SCANCODE_AUDIOPLAY}) {
    EXPECT_EQ(MakeCodeFor(s), std::nullopt) << SDL_GetScancodeName(s);
    EXPECT_EQ(PcKeyFor(s, KMOD_NONE), std::nullopt);
  }
}

// The word usually holds the make code in its high byte and the character in its low byte: E is
// 0x12 with 'e' 0x65, and Shift or Caps Lock turns that into 0x45. Ctrl+Left breaks the pattern,
// with 0x73 in place of its make code 0x4B. Num Lock changes keypad 2 from 0x5000 to 0x5032, the
// digit '2', but leaves the grey Down key alone.
TEST(SdlKeys, TheShiftStateChoosesTheBiosWord) {
  struct Case {
    SDL_Scancode scancode;
    std::uint16_t mod;
    std::uint16_t word;
  };
  for (const Case& c : {Case{SDL_SCANCODE_LEFT, KMOD_LCTRL, 0x7300}, Case{SDL_SCANCODE_RIGHT, KMOD_RCTRL, 0x7400},
                        Case{SDL_SCANCODE_Y, KMOD_LCTRL, 0x1519}, Case{SDL_SCANCODE_E, KMOD_NONE, 0x1265},
                        Case{SDL_SCANCODE_E, KMOD_RSHIFT, 0x1245}, Case{SDL_SCANCODE_E, KMOD_CAPS, 0x1245},
                        Case{SDL_SCANCODE_DOWN, KMOD_NUM, 0x5000}, Case{SDL_SCANCODE_KP_2, KMOD_NUM, 0x5032},
                        Case{SDL_SCANCODE_KP_2, KMOD_NONE, 0x5000}, Case{SDL_SCANCODE_X, KMOD_LALT, 0x2D00},
                        Case{SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, 0}}) {
    SCOPED_TRACE(SDL_GetScancodeName(c.scancode));
    const auto key = PcKeyFor(c.scancode, c.mod);
    // Left Shift passes this too: it is a key whose word is 0, unlike a key the PC lacks, which
    // gives no value. The assertion also has to come before the dereference below, and a failure
    // ends the whole test, not just this case.
    ASSERT_TRUE(key);
    EXPECT_EQ(key->word.Word(), c.word) << std::hex << key->word.Word();
  }
}

// Each of SDL's modifier bits, left and right, and their combinations, reach the
// PC's shift state: a letter, a grey key and a keypad key with each.
TEST(SdlKeys, EachModifierAndCombinationIsThePcsShiftState) {
  // Pairs SDL's bit mask with the same state spelled out as PC flags. The expected key is then
  // built from the flags by the platform's own functions, so this test pins the translation of the
  // mask and not the words themselves.
  struct Held {
    std::uint16_t mod;
    Modifiers mods;
  };
  // Left and right bits get separate rows because a translation that looked at one side only would
  // still pass half of them. KMOD_SHIFT, KMOD_CTRL and KMOD_ALT in the last row set both sides at
  // once.
  const Held held[] = {
      {KMOD_NONE, {}},
      {KMOD_LSHIFT, {.shift = true}},
      {KMOD_RSHIFT, {.shift = true}},
      {KMOD_LCTRL, {.ctrl = true}},
      {KMOD_RCTRL, {.ctrl = true}},
      {KMOD_LALT, {.alt = true}},
      {KMOD_RALT, {.alt = true}},
      {KMOD_CAPS, {.caps_lock = true}},
      {KMOD_NUM, {.num_lock = true}},
      {KMOD_LSHIFT | KMOD_RCTRL, {.shift = true, .ctrl = true}},
      {KMOD_RSHIFT | KMOD_LALT, {.shift = true, .alt = true}},
      {KMOD_LCTRL | KMOD_RALT, {.ctrl = true, .alt = true}},
      {KMOD_SHIFT | KMOD_CTRL | KMOD_ALT | KMOD_CAPS | KMOD_NUM,
       {.shift = true, .ctrl = true, .alt = true, .caps_lock = true, .num_lock = true}},
  };
  for (const Held& h : held) {
    SCOPED_TRACE(testing::Message() << "mod " << std::hex << h.mod);
    EXPECT_EQ(PcKeyFor(SDL_SCANCODE_E, h.mod), KeyForMake(make::kE, h.mods));
    EXPECT_EQ(PcKeyFor(SDL_SCANCODE_HOME, h.mod), KeyForMake(make::kHome, h.mods));
    // Keypad 7 shares Home's make code, so the make code cannot say which key was meant; the
    // keypad needs its own function for Num Lock to count.
    EXPECT_EQ(PcKeyFor(SDL_SCANCODE_KP_7, h.mod), KeypadKeyForMake(make::kHome, h.mods));
  }
}

}  // namespace
}  // namespace vesk
