// The BIOS's translation of a key and its shift state into the buffered word.
#include "platform/pc_keys.h"

#include <gtest/gtest.h>

#include <span>

namespace vesk {
namespace {

// One row of a translation table: a make code and modifiers go in, and the expected word comes out
// with the scan code in its high byte and the character in its low byte. The text only labels the
// row in a failure message.
struct TranslationCase {
  const char* what;
  std::uint8_t make;
  Modifiers mods;
  std::uint16_t word;
};

// Takes the translator as a function pointer, so the main keys and the keypad share one check. The
// make code must come back unchanged even where the word holds another scan code, as for
// Ctrl-Left: 75 goes in and 0x73 is buffered.
void ExpectWords(std::span<const TranslationCase> cases, PcKey (*translate)(std::uint8_t, Modifiers)) {
  for (const TranslationCase& c : cases) {
    SCOPED_TRACE(c.what);
    const PcKey key = translate(c.make, c.mods);
    EXPECT_EQ(key.make, c.make);
    EXPECT_EQ(key.word.Word(), c.word) << std::hex << key.word.Word();
  }
}

TEST(KeyForMake, TranslatesTheKeysTheMagazineReads) {
  const TranslationCase cases[] = {
      {"Ctrl-Left is scan code 115", make::kLeft, {.ctrl = true}, 0x7300},
      {"Ctrl-Right is scan code 116", make::kRight, {.ctrl = true}, 0x7400},
      {"Ctrl-Y is character 25", 0x15, {.ctrl = true}, 0x1519},
      {"Down", make::kDown, {}, 0x5000},
      {"Shift does not turn the grey Down into a digit", make::kDown, {.shift = true}, 0x5000},
      {"Esc", make::kEsc, {}, 0x011B},
      {"e", make::kE, {}, 0x1265},
      {"E", make::kE, {.shift = true}, 0x1245},
      {"a shift key buffers nothing", make::kLeftShift, {.shift = true}, 0},
  };
  ExpectWords(cases, KeyForMake);
}

// For letters Caps Lock and Shift cancel each other, so both together give e (0x65). The digit key
// follows Shift alone, 1 or !, and Ctrl with E gives character 5 whatever Caps Lock says.
TEST(KeyForMake, CapsLockShiftsLettersOnly) {
  const TranslationCase cases[] = {
      {"letter", make::kE, {.caps_lock = true}, 0x1245},
      {"letter with Shift", make::kE, {.shift = true, .caps_lock = true}, 0x1265},
      {"digit", 0x02, {.caps_lock = true}, 0x0231},
      {"digit with Shift", 0x02, {.shift = true, .caps_lock = true}, 0x0221},
      {"letter with Ctrl", make::kE, {.ctrl = true, .caps_lock = true}, 0x1205},
  };
  ExpectWords(cases, KeyForMake);
}

// Num Lock and Shift cancel each other here too: exactly one of them gives the digit. The high
// byte stays the key's scan code, so the keypad 8 is 0x4838, Up's 0x48 with the character 8. Ctrl
// goes before Num Lock, and Enter ignores it.
TEST(KeypadKeyForMake, TypesDigitsWithNumLockAndMovesWithout) {
  const TranslationCase cases[] = {
      {"8 with Num Lock", make::kUp, {.num_lock = true}, 0x4838},
      {"0 with Num Lock", make::kIns, {.num_lock = true}, 0x5230},
      {"point with Num Lock", make::kDel, {.num_lock = true}, 0x532E},
      {"Up without Num Lock", make::kUp, {}, 0x4800},
      {"Shift undoes Num Lock", make::kDown, {.shift = true, .num_lock = true}, 0x5000},
      {"Shift types digits without Num Lock", make::kPgDn, {.shift = true}, 0x5133},
      {"Ctrl with the keypad's Left", make::kLeft, {.ctrl = true, .num_lock = true}, 0x7300},
      {"keypad Enter", make::kEnter, {.num_lock = true}, 0x1C0D},
  };
  ExpectWords(cases, KeypadKeyForMake);
}

}  // namespace
}  // namespace vesk
