/*
 * Turns keys into the BIOS's key words and finds the key that stands for a given character or
 * name. One constant table, indexed by make code, holds the words; the forward lookup picks a
 * column from the shift state, and the keypad lookup handles digits itself and passes the rest on
 * to it. The character lookups use a reverse index built from the same table on first use, so a
 * changed row affects both directions. Names resolve through either path: Esc or F5 by make code,
 * C-c by its control character.
 */
#include "platform/pc_keys.h"

#include <array>
#include <algorithm>

#include "platform/cp437.h"

namespace vesk {
namespace {

// One row of the BIOS's translation: the words for a make code alone, with Shift,
// with Ctrl and with Alt (0: nothing buffered).
struct Translation {
  // The high byte is the scan code and the low byte the character: 0x1E61 is scan code 1Eh with
  // 'a' (61h). A low byte of 0 marks a key without a character, such as 0x3B00 for F1.
  std::uint16_t normal, shift, ctrl, alt;
};

// The index is the make code, so a row's place matters and unused codes keep a row of zeros. The
// scan code in a word can differ from the index: Ctrl with Left (4Bh) gives 0x7300, whose 73h is
// the 115 of dos_key::kCtrlLeft.
constexpr std::array<Translation, 0x59> kTranslations = {{
    {0, 0, 0, 0},                                  // 00
    {0x011B, 0x011B, 0x011B, 0x0100},              // 01 Esc
    {0x0231, 0x0221, 0, 0x7800},                   // 02 1
    {0x0332, 0x0340, 0x0300, 0x7900},              // 03 2
    {0x0433, 0x0423, 0, 0x7A00},                   // 04 3
    {0x0534, 0x0524, 0, 0x7B00},                   // 05 4
    {0x0635, 0x0625, 0, 0x7C00},                   // 06 5
    {0x0736, 0x075E, 0x071E, 0x7D00},              // 07 6
    {0x0837, 0x0826, 0, 0x7E00},                   // 08 7
    {0x0938, 0x092A, 0, 0x7F00},                   // 09 8
    {0x0A39, 0x0A28, 0, 0x8000},                   // 0A 9
    {0x0B30, 0x0B29, 0, 0x8100},                   // 0B 0
    {0x0C2D, 0x0C5F, 0x0C1F, 0x8200},              // 0C -
    {0x0D3D, 0x0D2B, 0, 0x8300},                   // 0D =
    {0x0E08, 0x0E08, 0x0E7F, 0x0E00},              // 0E Backspace
    {0x0F09, 0x0F00, 0x9400, 0xA500},              // 0F Tab
    {0x1071, 0x1051, 0x1011, 0x1000},              // 10 q
    {0x1177, 0x1157, 0x1117, 0x1100},              // 11 w
    {0x1265, 0x1245, 0x1205, 0x1200},              // 12 e
    {0x1372, 0x1352, 0x1312, 0x1300},              // 13 r
    {0x1474, 0x1454, 0x1414, 0x1400},              // 14 t
    {0x1579, 0x1559, 0x1519, 0x1500},              // 15 y
    {0x1675, 0x1655, 0x1615, 0x1600},              // 16 u
    {0x1769, 0x1749, 0x1709, 0x1700},              // 17 i
    {0x186F, 0x184F, 0x180F, 0x1800},              // 18 o
    {0x1970, 0x1950, 0x1910, 0x1900},              // 19 p
    {0x1A5B, 0x1A7B, 0x1A1B, 0x1A00},              // 1A [
    {0x1B5D, 0x1B7D, 0x1B1D, 0x1B00},              // 1B ]
    {0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},              // 1C Enter
    {0, 0, 0, 0},                                  // 1D Ctrl
    {0x1E61, 0x1E41, 0x1E01, 0x1E00},              // 1E a
    {0x1F73, 0x1F53, 0x1F13, 0x1F00},              // 1F s
    {0x2064, 0x2044, 0x2004, 0x2000},              // 20 d
    {0x2166, 0x2146, 0x2106, 0x2100},              // 21 f
    {0x2267, 0x2247, 0x2207, 0x2200},              // 22 g
    {0x2368, 0x2348, 0x2308, 0x2300},              // 23 h
    {0x246A, 0x244A, 0x240A, 0x2400},              // 24 j
    {0x256B, 0x254B, 0x250B, 0x2500},              // 25 k
    {0x266C, 0x264C, 0x260C, 0x2600},              // 26 l
    {0x273B, 0x273A, 0, 0x2700},                   // 27 ;
    {0x2827, 0x2822, 0, 0x2800},                   // 28 '
    {0x2960, 0x297E, 0, 0x2900},                   // 29 `
    {0, 0, 0, 0},                                  // 2A Left Shift
    {0x2B5C, 0x2B7C, 0x2B1C, 0x2B00},              // 2B backslash
    {0x2C7A, 0x2C5A, 0x2C1A, 0x2C00},              // 2C z
    {0x2D78, 0x2D58, 0x2D18, 0x2D00},              // 2D x
    {0x2E63, 0x2E43, 0x2E03, 0x2E00},              // 2E c
    {0x2F76, 0x2F56, 0x2F16, 0x2F00},              // 2F v
    {0x3062, 0x3042, 0x3002, 0x3000},              // 30 b
    {0x316E, 0x314E, 0x310E, 0x3100},              // 31 n
    {0x326D, 0x324D, 0x320D, 0x3200},              // 32 m
    {0x332C, 0x333C, 0, 0x3300},                   // 33 ,
    {0x342E, 0x343E, 0, 0x3400},                   // 34 .
    {0x352F, 0x353F, 0, 0x3500},                   // 35 /
    {0, 0, 0, 0},                                  // 36 Right Shift
    {0x372A, 0x372A, 0x9600, 0x3700},              // 37 keypad *
    {0, 0, 0, 0},                                  // 38 Alt
    {0x3920, 0x3920, 0x3920, 0x3920},              // 39 Space
    {0, 0, 0, 0},                                  // 3A Caps Lock
    {0x3B00, 0x5400, 0x5E00, 0x6800},              // 3B F1
    {0x3C00, 0x5500, 0x5F00, 0x6900},              // 3C F2
    {0x3D00, 0x5600, 0x6000, 0x6A00},              // 3D F3
    {0x3E00, 0x5700, 0x6100, 0x6B00},              // 3E F4
    {0x3F00, 0x5800, 0x6200, 0x6C00},              // 3F F5
    {0x4000, 0x5900, 0x6300, 0x6D00},              // 40 F6
    {0x4100, 0x5A00, 0x6400, 0x6E00},              // 41 F7
    {0x4200, 0x5B00, 0x6500, 0x6F00},              // 42 F8
    {0x4300, 0x5C00, 0x6600, 0x7000},              // 43 F9
    {0x4400, 0x5D00, 0x6700, 0x7100},              // 44 F10
    {0, 0, 0, 0},                                  // 45 Num Lock
    {0, 0, 0, 0},                                  // 46 Scroll Lock
    // The grey navigation keys: Shift gives no digits on them.
    {0x4700, 0x4700, 0x7700, 0x9700},              // 47 Home
    {0x4800, 0x4800, 0x8D00, 0x9800},              // 48 Up
    {0x4900, 0x4900, 0x8400, 0x9900},              // 49 PgUp
    {0x4A2D, 0x4A2D, 0x8E00, 0x4A00},              // 4A keypad -
    {0x4B00, 0x4B00, 0x7300, 0x9B00},              // 4B Left
    {0x4C00, 0x4C35, 0x8F00, 0},                   // 4C keypad 5
    {0x4D00, 0x4D00, 0x7400, 0x9D00},              // 4D Right
    {0x4E2B, 0x4E2B, 0x9000, 0x4E00},              // 4E keypad +
    {0x4F00, 0x4F00, 0x7500, 0x9F00},              // 4F End
    {0x5000, 0x5000, 0x9100, 0xA000},              // 50 Down
    {0x5100, 0x5100, 0x7600, 0xA100},              // 51 PgDn
    {0x5200, 0x5200, 0x9200, 0xA200},              // 52 Ins
    {0x5300, 0x5300, 0x9300, 0xA300},              // 53 Del
    {0, 0, 0, 0},                                  // 54
    {0, 0, 0, 0},                                  // 55
    {0x565C, 0x567C, 0, 0},                        // 56 the 102nd key
    {0x8500, 0x8700, 0x8900, 0x8B00},              // 57 F11
    {0x8600, 0x8800, 0x8A00, 0x8C00},              // 58 F12
}};

struct CharKey {
  std::uint8_t make = 0;
  std::uint16_t word = 0;
};

// Reverse of the table: for each character the first key that types it, plain
// before shifted before with Ctrl.
std::array<CharKey, 256> MakeCharKeys() {
  std::array<CharKey, 256> keys{};
  // Keeps the first key offered for a character and skips words whose character is 0, so function
  // and arrow keys never enter the index.
  auto add = [&keys](std::uint8_t make, std::uint16_t word) {
    const auto c = static_cast<std::uint8_t>(word & 0xFF);
    if (word != 0 && c != 0 && keys[c].word == 0) keys[c] = {make, word};
  };
  // Columns run outside and make codes inside, which decides between keys that type the same
  // character. Enter's 0x1C0D in the first column beats Ctrl with m (0x320D) in the third, and '+'
  // goes to the keypad's 0x4E2B, not to Shift with = (0x0D2B). The Alt column is left out.
  for (int column = 0; column < 3; ++column) {
    for (std::uint8_t m = 1; m < kTranslations.size(); ++m) {
      const Translation& t = kTranslations[m];
      add(m, column == 0 ? t.normal : column == 1 ? t.shift : t.ctrl);
    }
  }
  return keys;
}

struct NamedKey {
  std::string_view name;
  std::uint8_t make;
  bool ctrl;
};

constexpr std::array<NamedKey, 17> kNamedKeys = {{
    {"Esc", make::kEsc, false},     {"Enter", make::kEnter, false}, {"Up", make::kUp, false},
    {"Down", make::kDown, false},   {"Left", make::kLeft, false},   {"Right", make::kRight, false},
    {"PgUp", make::kPgUp, false},   {"PgDn", make::kPgDn, false},   {"Home", make::kHome, false},
    {"End", make::kEnd, false},     {"Ins", make::kIns, false},     {"Del", make::kDel, false},
    {"Bksp", make::kBackspace, false}, {"Tab", make::kTab, false},  {"Space", make::kSpace, false},
    {"C-Left", make::kLeft, true},  {"C-Right", make::kRight, true},
}};

// What the keypad's keys 47h to 53h type as digits, in make code order.
constexpr std::string_view kKeypadCharacters = "789-456+1230.";
constexpr std::uint8_t kFirstKeypadMake = 0x47;

bool IsLetter(const Translation& t) {
  const auto c = static_cast<char>(t.normal & 0xFF);
  return c >= 'a' && c <= 'z';
}

}  // namespace

PcKey KeyForMake(std::uint8_t make, Modifiers mods) {
  // Codes past 58h have no row, so they keep their make code and get an empty word.
  if (make >= kTranslations.size()) return {make, {}};
  const Translation& t = kTranslations[make];
  // Caps Lock reverses Shift for letters: both together with 1Eh give 0x1E61, a plain 'a', while
  // Shift with 1 still gives '!'.
  const bool shifted = mods.caps_lock && IsLetter(t) ? !mods.shift : mods.shift;
  // Alt wins over Ctrl and Ctrl over Shift, so Ctrl with Shift and a gives 0x1E01.
  const std::uint16_t word = mods.alt ? t.alt : mods.ctrl ? t.ctrl : shifted ? t.shift : t.normal;
  return {make, KeyWord::FromWord(word)};
}

PcKey KeypadKeyForMake(std::uint8_t make, Modifiers mods) {
  // Num Lock and Shift cancel each other out, and Ctrl or Alt sends the key to the ordinary table.
  const bool digits = mods.num_lock != mods.shift && !mods.ctrl && !mods.alt;
  if (!digits || make < kFirstKeypadMake || make >= kFirstKeypadMake + kKeypadCharacters.size()) {
    return KeyForMake(make, mods);
  }
  // Make code 4Bh is 4 past the first, which picks '4'; the word pairs that character with the
  // key's own make code.
  const auto c = static_cast<std::uint8_t>(kKeypadCharacters[make - kFirstKeypadMake]);
  return {make, {c, make}};
}

std::optional<PcKey> KeyTypingCharacter(char32_t c) {
  const auto cp437 = UnicodeToCp437(c);
  if (!cp437) return std::nullopt;
  // The ordinary path would turn U+266A, which is 0Dh in code page 437, into Enter; Alt with scan
  // code 0 keeps it a typed character.
  if (c >= 0x80 && *cp437 < 0x80) return PcKey{make::kAlt, {*cp437, 0}};
  return KeyForChar(*cp437);
}

PcKey KeyForChar(std::uint8_t c) {
  static const std::array<CharKey, 256> keys = MakeCharKeys();
  if (keys[c].word != 0) return {keys[c].make, KeyWord::FromWord(keys[c].word)};
  // 82h, for one, is in no row, so it comes as Alt with scan code 0; character 0 ends here too.
  return {make::kAlt, {c, 0}};
}

std::vector<std::string_view> NamedKeyNames() {
  std::vector<std::string_view> names;
  for (const NamedKey& k : kNamedKeys) names.push_back(k.name);
  return names;
}

std::optional<PcKey> KeyForName(std::string_view name) {
  for (const NamedKey& k : kNamedKeys) {
    if (k.name == name) return KeyForMake(k.make, {.ctrl = k.ctrl});
  }
  // The length limit keeps n at 99 or less, and a number outside 1 to 12 gives no key instead of
  // trying the form below.
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F' &&
      std::ranges::all_of(name.substr(1), [](char c) { return c >= '0' && c <= '9'; })) {
    int n = 0;
    for (char c : name.substr(1)) n = n * 10 + (c - '0');
    if (n >= 1 && n <= 10) return KeyForMake(static_cast<std::uint8_t>(make::kF1 + n - 1));
    // F11 and F12 do not follow F10 (44h) in make codes, so they count from 57h: F12 is 57h + 12 -
    // 11 = 58h.
    if (n == 11 || n == 12) return KeyForMake(static_cast<std::uint8_t>(make::kF11 + n - 11));
    return std::nullopt;
  }
  if (name.size() == 3 && name.starts_with("C-") && name[2] >= 'a' && name[2] <= 'z') {
    // The letter becomes its control character, 'c' giving 3 and so 0x2E03. Going through the
    // reverse index means that C-m gives Enter's 0x1C0D and C-i Tab's 0x0F09.
    return KeyForChar(static_cast<std::uint8_t>(name[2] - 'a' + 1));
  }
  return std::nullopt;
}

}  // namespace vesk
