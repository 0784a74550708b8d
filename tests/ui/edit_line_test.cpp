// The line input field: what it returns for a run of keys, what the field shows
// while it scrolls, and which keys end it.
#include <gtest/gtest.h>

#include "platform/typist.h"
#include "tests/support/screen_cells.h"
#include "tests/ui/scripted_machine.h"
#include "ui/edit_line.h"

namespace vesk {
namespace {

using testing::CellAttr;
using testing::CellText;
using testing::ScriptedMachine;

// A paste types at most what the field holds: a pasted name arrives whole, and
// no more keys wait behind it than a line takes.
static_assert(Typist::kMaxPastedKeys == EditLine::kMaxLength);

// Every field in these tests starts at this column and row, so expected cursor columns are written
// as kX0 plus an offset.
constexpr int kX0 = 14;
constexpr int kY = 10;

// Character i, counted from 1, is the last digit of i, so a slice shows where it was cut:
// Digits(12) is "123456789012", and a slice from index 9 begins with the "0" of character 10.
std::string Digits(int n) {
  std::string s;
  for (int i = 1; i <= n; ++i) s += static_cast<char>('0' + i % 10);
  return s;
}

// `key` pressed `times` times, as key-script tokens.
std::string Pressed(const std::string& key, int times) {
  // Each token brings its own trailing space, so more tokens can be appended directly.
  std::string keys;
  for (int i = 0; i < times; ++i) keys += key + " ";
  return keys;
}

// One editing session on a scripted machine. The key script is fixed at construction and has to
// end the edit itself; exit keys are set on `edit` before Edit is called.
struct EditRun {
  explicit EditRun(const std::string& keys) : scripted(keys) {}
  std::string Edit(int width, int max_length, EditMode mode, const std::string& initial) {
    return edit.Edit(kX0, kY, width, max_length, mode, initial);
  }
  // `name` has to match a dump:name token in the key script; the snapshot holds the screen and
  // cursor as they were when the script reached that token.
  const testing::Snapshot& At(const std::string& name) { return scripted.snapshots.at(name); }
  // Reads from the field's first cell. A width greater than the field's also takes in the cells to
  // its right.
  std::string Field(const std::string& name, int width) {
    return CellText(At(name).screen, kX0, kY, width);
  }

  // The order of these three members matters: each is built from the one before, and members are
  // constructed in the order of declaration.
  ScriptedMachine scripted;
  TextLayer text{scripted.machine};
  EditLine edit{text};
};

TEST(EditLine, ReturnsTheEditedTextForEachRunOfKeys) {
  struct Case {
    const char* what;
    std::string initial;
    int width, max_length;
    EditMode mode;
    std::string keys;
    std::string result;
  };
  // The cursor starts after the initial text. In "hello", Left Left moves it from 5 to 3, Bksp
  // removes the first l and Del the second, leaving "heo". Word right goes just past the next
  // space, so in "ab  cd" it lands on the second space, at index 3. In date mode the digits
  // 3112202499 fill ten places as 31/12/2024, and the last two 9s are dropped.
  const std::vector<Case> cases = {
      {"typed at the end", "ab", 10, 254, EditMode::AnyCharacter, "\"cd\" Enter", "abcd"},
      {"typed in the middle", "abcd", 10, 254, EditMode::AnyCharacter, "Left Left \"X\" Enter", "abXcd"},
      {"backspace and del", "hello", 10, 254, EditMode::AnyCharacter, "Left Left Bksp Del Enter", "heo"},
      {"del at the end does nothing", "ab", 10, 254, EditMode::AnyCharacter, "Del Enter", "ab"},
      {"del on the last character", "ab", 10, 254, EditMode::AnyCharacter, "Left Del Enter", "a"},
      {"right onto the end", "abc", 10, 254, EditMode::AnyCharacter, "Home Right Right Right \"#\" Enter", "abc#"},
      {"backspace at the start does nothing", "ab", 10, 254, EditMode::AnyCharacter, "Home Bksp Enter", "ab"},
      {"home and end", "bc", 10, 254, EditMode::AnyCharacter, "Home \"a\" End \"d\" Enter", "abcd"},
      {"stops at the maximum length", "", 10, 5, EditMode::AnyCharacter, "\"abcdefgh\" Enter", "abcde"},
      {"never more than 80 characters", Digits(79), 51, 254, EditMode::AnyCharacter, "\"xyz\" Enter", Digits(79) + "x"},
      {"initial text cut to 80", Digits(90), 51, 254, EditMode::AnyCharacter, "Enter", Digits(80)},
      {"word left to foo", "hello world foo", 20, 254, EditMode::AnyCharacter, "C-Left \"#\" Enter",
       "hello world #foo"},
      {"word left to world", "hello world foo", 20, 254, EditMode::AnyCharacter, "C-Left C-Left \"#\" Enter",
       "hello #world foo"},
      {"word left to hello", "hello world foo", 20, 254, EditMode::AnyCharacter, "C-Left C-Left C-Left \"#\" Enter",
       "#hello world foo"},
      {"word left stops at the start", "hello world foo", 20, 254, EditMode::AnyCharacter,
       "C-Left C-Left C-Left C-Left \"#\" Enter", "#hello world foo"},
      {"word right stops on the second space", "ab  cd", 20, 254, EditMode::AnyCharacter, "Home C-Right \"#\" Enter",
       "ab # cd"},
      {"word right to the next word", "ab cd ef", 20, 254, EditMode::AnyCharacter, "Home C-Right C-Right \"#\" Enter",
       "ab cd #ef"},
      {"word right past a last space", "ab ", 20, 254, EditMode::AnyCharacter, "Home C-Right \"#\" Enter", "ab #"},
      {"word right stops at the end", "ab cd", 20, 254, EditMode::AnyCharacter,
       "Home C-Right C-Right C-Right \"#\" Enter",
       "ab cd#"},
      {"date mode puts in the slashes", "", 10, 10, EditMode::Date, "\"31122024\" Enter", "31/12/2024"},
      {"date mode ignores all but digits and stops at 10", "", 10, 10, EditMode::Date, "\"3a1/1x2202499\" Enter",
       "31/12/2024"},
      {"digits mode takes minus anywhere", "", 10, 254, EditMode::DigitsAndMinus, "\"a1-b2-\" Enter", "1-2-"},
      {"upper-case mode", "", 10, 254, EditMode::UpperCase, "\"abC1é\" Enter", "ABC1\x82"},
      {"another mode types nothing", "ab", 10, 254, static_cast<EditMode>(7), "\"cd\" Bksp Enter", "a"},
      {"ctrl-y empties the field", "hello", 10, 254, EditMode::AnyCharacter, "C-y Enter", ""},
      {"F1 is ignored", "ab", 10, 254, EditMode::AnyCharacter, "F1 \"c\" Enter", "abc"},
      {"esc is ignored with the start value", "ab", 10, 254, EditMode::AnyCharacter, "Esc \"c\" Enter", "abc"},
      {"tab is ignored", "ab", 10, 254, EditMode::AnyCharacter, "Tab \"c\" Enter", "abc"},
  };
  for (const Case& c : cases) {
    EditRun run(c.keys);
    EXPECT_EQ(run.Edit(c.width, c.max_length, c.mode, c.initial), c.result) << c.what;
    // Each script ends with Enter, code 13, which ends an edit without being added as an exit key.
    EXPECT_EQ(run.edit.LastKey(), 13) << c.what;
    // The initial text counts only up to 80 characters, so cutting Digits(90) down to Digits(80)
    // is not a change.
    EXPECT_EQ(run.edit.Changed(), c.result != c.initial.substr(0, 80)) << c.what;
    // The text layer is left on the attribute the field's text is drawn in, not on the one it had
    // before.
    EXPECT_EQ(run.text.TextAttribute(), 0x7F) << c.what;
  }
}

TEST(EditLine, ShortTextShowsFillerAndPutsTheCursorAfterIt) {
  EditRun run("dump:start Enter");
  EXPECT_EQ(run.Edit(10, 254, EditMode::AnyCharacter, "hello"), "hello");
  const auto& start = run.At("start");
  // Eleven cells are read for a field of ten: five letters, five filler characters and the
  // untouched cell beyond.
  EXPECT_EQ(run.Field("start", 11), "hello\xB0\xB0\xB0\xB0\xB0 ");
  EXPECT_EQ(CellAttr(start.screen, kX0, kY), 0x7F);
  // The filler has its own attribute, so the first cell after the text differs from it in colour
  // as well as in character.
  EXPECT_EQ(CellAttr(start.screen, kX0 + 5, kY), 0x70);
  EXPECT_EQ(CellAttr(start.screen, kX0 + 10, kY), 0x07) << "nothing right of the field";
  EXPECT_EQ(start.cursor_column, kX0 + 5);
  EXPECT_EQ(start.cursor_row, kY);
  EXPECT_FALSE(run.edit.Changed());
}

// The word keys move the cursor with the position: on the word's first
// character, and just after the next space.
TEST(EditLine, TheWordKeysPutTheCursorWhereTheyLand) {
  // In "hello world foo" the words start at 0, 6 and 12 and the cursor starts at 15. C-Left goes
  // to 12, then 6; C-Right passes the space at 11 and is back at 12.
  EditRun run("C-Left dump:foo C-Left dump:world C-Right dump:foo-again Enter");
  EXPECT_EQ(run.Edit(20, 254, EditMode::AnyCharacter, "hello world foo"), "hello world foo");
  EXPECT_EQ(run.At("foo").cursor_column, kX0 + 12);
  EXPECT_EQ(run.At("world").cursor_column, kX0 + 6);
  EXPECT_EQ(run.At("foo-again").cursor_column, kX0 + 12);
}

TEST(EditLine, LongTextScrollsWithTypingAndWithTheArrows) {
  const std::string sixty = Digits(60);
  // Home shows the text from its start, and 50 Rights reach the last of the 51 cells without
  // scrolling. Only the next Right has to scroll.
  EditRun run("dump:start \"x\" dump:typed Home dump:home " + Pressed("Right", 50) +
              "dump:right50 Right dump:right51 Enter");
  EXPECT_EQ(run.Edit(51, 254, EditMode::AnyCharacter, sixty), sixty + "x");

  EXPECT_EQ(run.Field("start", 51), sixty.substr(9, 51)) << "characters 10 to 60";
  // At the end of a long text the cursor stands one cell beyond the field: 60 characters less the
  // 9 scrolled off is offset 51. Moving with Right instead keeps it inside, at offset 50 at most.
  EXPECT_EQ(run.At("start").cursor_column, kX0 + 51) << "just right of the field";
  EXPECT_EQ(run.Field("typed", 51), (sixty + "x").substr(10, 51)) << "characters 11 to 61";
  EXPECT_EQ(run.At("typed").cursor_column, kX0 + 51);
  EXPECT_EQ(run.Field("home", 51), sixty.substr(0, 51));
  EXPECT_EQ(run.At("home").cursor_column, kX0);
  EXPECT_EQ(run.Field("right50", 51), sixty.substr(0, 51));
  EXPECT_EQ(run.At("right50").cursor_column, kX0 + 50) << "the last cell";
  EXPECT_EQ(run.Field("right51", 51), sixty.substr(1, 51)) << "scrolled by one";
  EXPECT_EQ(run.At("right51").cursor_column, kX0 + 50);
}

// With the cursor in the field's last cell the field scrolls by one before the
// character goes in: it lands in the cell before, and the cursor stays.
TEST(EditLine, TypingInTheLastCellScrollsFirst) {
  struct Case {
    const char* what;
    std::string initial, keys, field;
  };
  // With 50 characters the cursor already stands in the last cell, on filler. Typing x scrolls off
  // one character, so the field shows characters 2 to 50, the x and one filler. With 60, after
  // Home and 50 Rights, character 51 follows the x instead.
  const std::string fifty = Digits(50);
  const std::string sixty = Digits(60);
  const Case cases[] = {
      {"after the text", fifty, "", fifty.substr(1) + "x\xB0"},
      {"inside the text", sixty, "Home " + Pressed("Right", 50), sixty.substr(1, 49) + "x" + sixty.substr(50, 1)},
  };
  for (const Case& c : cases) {
    EditRun run(c.keys + "\"x\" dump:typed Enter");
    run.Edit(51, 254, EditMode::AnyCharacter, c.initial);
    EXPECT_EQ(run.Field("typed", 51), c.field) << c.what;
    EXPECT_EQ(run.At("typed").cursor_column, kX0 + 50) << c.what << ": the last cell";
  }
}

TEST(EditLine, LeftInTheFirstCellScrollsBack) {
  // The field first shows the text from index 9 with the cursor at 60. 51 Lefts bring the cursor
  // to index 9, the first cell; one more scrolls to index 8, where the # goes in.
  EditRun run(Pressed("Left", 51) + "dump:first Left dump:scrolled \"#\" Enter");
  const std::string sixty = Digits(60);
  EXPECT_EQ(run.Edit(51, 254, EditMode::AnyCharacter, sixty), sixty.substr(0, 8) + "#" + sixty.substr(8));
  EXPECT_EQ(run.At("first").cursor_column, kX0);
  EXPECT_EQ(run.Field("first", 51), sixty.substr(9, 51));
  EXPECT_EQ(run.At("scrolled").cursor_column, kX0) << "the cursor stays in the first cell";
  EXPECT_EQ(run.Field("scrolled", 51), sixty.substr(8, 51)) << "characters 9 to 59";
}

// The maximum passed is 254, yet the field's own ceiling of 80 holds. The whole screens are
// compared, so a refused key may neither scroll nor redraw anything differently.
TEST(EditLine, TypingAtTheEightyCharacterLimitChangesNothing) {
  EditRun run("dump:full \"abc\" dump:after Enter");
  const std::string eighty = Digits(80);
  EXPECT_EQ(run.Edit(51, 254, EditMode::AnyCharacter, eighty), eighty);
  EXPECT_EQ(run.At("after").screen, run.At("full").screen);
  EXPECT_EQ(run.At("after").cursor_column, run.At("full").cursor_column);
  EXPECT_FALSE(run.edit.Changed());
}

TEST(EditLine, BackspaceInTheFirstCellScrollsBack) {
  // After 51 Lefts the cursor is at index 9 in the first cell. Bksp removes index 8 and the view
  // moves back with it; the 59 characters left, seen from index 8, fill the 51 cells exactly.
  EditRun run(Pressed("Left", 51) + "Bksp dump:after Enter");
  const std::string sixty = Digits(60);
  EXPECT_EQ(run.Edit(51, 254, EditMode::AnyCharacter, sixty), sixty.substr(0, 8) + sixty.substr(9));
  EXPECT_EQ(run.Field("after", 51), (sixty.substr(0, 8) + sixty.substr(9)).substr(8, 51));
  EXPECT_EQ(run.At("after").cursor_column, kX0);
}

TEST(EditLine, EndingKeys) {
  {
    EditRun run("\"x\" C-y Enter");
    EXPECT_EQ(run.Edit(10, 254, EditMode::AnyCharacter, "hello"), "");
    EXPECT_TRUE(run.edit.Changed());
    EXPECT_EQ(run.edit.LastKey(), 13);
  }
  {
    EditRun run("\"x\" Esc");
    // Esc ends the edit only once it is added, and it does not undo: the text typed so far is
    // returned and counts as changed.
    run.edit.AddExitChar(27);
    EXPECT_EQ(run.Edit(10, 254, EditMode::AnyCharacter, "ab"), "abx");
    EXPECT_EQ(run.edit.LastKey(), 27);
    EXPECT_TRUE(run.edit.Changed());
  }
  {
    EditRun run("F1");
    // Extended keys are matched by their second code in a list apart from the exit characters.
    // Without this entry F1 is ignored and the edit would go on waiting for keys.
    run.edit.Settings().exit_scan_codes = "\x3B";
    EXPECT_EQ(run.Edit(10, 254, EditMode::AnyCharacter, "ab"), "ab");
    EXPECT_EQ(run.edit.LastKey(), 0x3B) << "the extended key's second code";
    EXPECT_FALSE(run.edit.Changed());
  }
}

TEST(EditLine, ExitCharsStopGrowingAtEighty) {
  EditRun run("");
  // The same character is added each time, and each addition takes a place until 80 are held.
  // Enter stays at the front, so a full list can still end an edit.
  for (int i = 0; i < 100; ++i) run.edit.AddExitChar(27);
  EXPECT_EQ(run.edit.Settings().exit_chars.size(), 80u);
  EXPECT_EQ(run.edit.Settings().exit_chars.front(), '\r');
}

}  // namespace
}  // namespace vesk
