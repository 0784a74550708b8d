// The PC keyboard's keys: set-1 make codes and the BIOS's translation of a key and
// its shift state into the word it buffers (INT 09h's table).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace vesk {

namespace make {
inline constexpr std::uint8_t kEsc = 0x01, kBackspace = 0x0E, kTab = 0x0F, kE = 0x12, kEnter = 0x1C,
                              kCtrl = 0x1D, kLeftShift = 0x2A, kAlt = 0x38, kSpace = 0x39, kF1 = 0x3B,
                              kHome = 0x47, kUp = 0x48, kPgUp = 0x49, kLeft = 0x4B, kRight = 0x4D,
                              kEnd = 0x4F, kDown = 0x50, kPgDn = 0x51, kIns = 0x52, kDel = 0x53, kF11 = 0x57,
                              kF12 = 0x58;
}

// The codes DOS key input returns: a key's character, or kExtended and then the
// key's scan code (the grey keys' make codes; Ctrl with an arrow has its own).
namespace dos_key {
inline constexpr std::uint8_t kExtended = 0, kBackspace = 8, kCtrlY = 25, kEnter = 13, kEsc = 27;
inline constexpr std::uint8_t kHome = make::kHome, kUp = make::kUp, kPgUp = make::kPgUp, kLeft = make::kLeft,
                              kRight = make::kRight, kEnd = make::kEnd, kDown = make::kDown, kPgDn = make::kPgDn,
                              kDel = make::kDel, kCtrlLeft = 115, kCtrlRight = 116;
}  // namespace dos_key

struct Modifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool caps_lock = false;  // shifts the letters, and only them
  bool num_lock = false;   // the keypad types digits (Shift reverses it)
};

// The key with make code `make` pressed in the given shift state; a key that the
// BIOS buffers nothing for in that state (a shift key, Ctrl with a digit) has word 0.
// The navigation keys 47h to 53h are the grey ones, which never type digits.
PcKey KeyForMake(std::uint8_t make, Modifiers mods = {});

// The same make codes on the numeric keypad: with Num Lock (or Shift without it)
// 47h to 53h type 7 8 9 - 4 5 6 + 1 2 3 0 and the point; otherwise as KeyForMake.
PcKey KeypadKeyForMake(std::uint8_t make, Modifiers mods = {});

// The key that types the code page 437 character `c`: letters and digits on their
// keys (with Shift where needed), 1 to 26 as Ctrl with a letter, Enter, Esc, Tab,
// Backspace. Characters without a key of their own (128 and up, typed with Alt and
// the keypad on a PC) come with make code 0x38, the Alt key.
PcKey KeyForChar(std::uint8_t c);

// The key that types the Unicode character `c` as code page 437 shows it; a glyph
// of the control range (U+263A for 01h, U+266A for 0Dh...) comes as typed with
// Alt and the keypad, so that it types the character and never acts as a control
// key. None when code page 437 has no such character.
std::optional<PcKey> KeyTypingCharacter(char32_t c);

// A key named as in key scripts and the tests: Esc Enter Up Down Left Right PgUp PgDn
// Home End Ins Del Bksp Tab Space F1 to F12 C-Left C-Right C-a to C-z.
std::optional<PcKey> KeyForName(std::string_view name);
// The names KeyForName takes from its table (all but F1 to F12 and C-a to C-z).
std::vector<std::string_view> NamedKeyNames();

}  // namespace vesk
