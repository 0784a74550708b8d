// Which 24 of our 25 rows a terminal of 24 rows shows: the choice as a table of
// what the frontend sees (the cursor, the rows a key changed, the rows that hold
// something) and the rows it leads to, the rows that must stay as they are
// among them; then the window following pictures as they come.
#include <gtest/gtest.h>

#include <initializer_list>

#include "frontends/terminal/row_window.h"

namespace vesk {
namespace {

constexpr int kLast = kRows - 1;

RowSet Rows(std::initializer_list<int> rows) {
  RowSet set;
  for (int row : rows) set.set(static_cast<std::size_t>(row));
  return set;
}
RowSet AllRows() { return RowSet().set(); }
RowSet AllBut(int row) { return AllRows().reset(static_cast<std::size_t>(row)); }

TEST(RowWindow, ShowsTheRowsInFocus) {
  struct Case {
    const char* what;
    int first_now;
    std::optional<int> cursor_row;
    RowSet changed, filled;
    int first;
  };
  const std::vector<Case> cases = {
      {"nothing to go by: the rows stay (top)", 0, {}, {}, AllRows(), 0},
      {"nothing to go by: the rows stay (bottom)", 1, {}, {}, AllRows(), 1},
      {"the last row blank (a menu's foot) is the one left out", 1, {}, {}, AllBut(kLast), 0},
      {"the first row blank (the sound setup's top) is the one left out", 0, {}, {}, AllBut(0), 1},
      {"the lightbar moved in the middle: the blank row still goes", 1, {}, Rows({8, 9}), AllBut(kLast), 0},
      {"a key changed the last row", 0, {}, Rows({kLast}), AllRows(), 1},
      {"a key changed the first row", 1, {}, Rows({0}), AllRows(), 0},
      {"a key changed the last row, though the first is blank", 0, {}, Rows({kLast}), AllBut(0), 1},
      {"a new screen: every row changed, the blank first row goes", 0, {}, AllRows(), AllBut(0), 1},
      {"both edge rows changed: the rows stay", 1, {}, Rows({0, kLast}), AllRows(), 1},
      {"a key cleared the last row: the first, filled, comes back", 1, {}, Rows({kLast}), AllBut(kLast), 0},
      {"the cursor on the last row (a prompt)", 0, kLast, {}, AllBut(kLast), 1},
      {"the cursor on the first row", 1, 0, {}, AllBut(0), 0},
      {"the cursor wins over the rows a key changed", 0, 0, Rows({kLast}), AllRows(), 0},
      {"the cursor in the middle leaves it to the changes", 0, 12, Rows({kLast}), AllRows(), 1},
      {"the cursor in the middle, nothing else: the rows stay", 1, 12, {}, AllRows(), 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FirstRowToShow({kRows - 1, c.first_now, c.cursor_row, c.changed, c.filled}), c.first) << c.what;
  }
}

// A picture of letters in every row's first column, the rest blank.
TermPicture Lettered() {
  TermPicture picture;
  for (auto& cell : picture.cells) cell = {U' ', 0xAAAAAA, 0};
  for (int row = 0; row < kRows; ++row) picture.cells[static_cast<std::size_t>(row * kColumns)].glyph = U'A' + row;
  return picture;
}
void Put(TermPicture& picture, int row, int column, char32_t glyph) {
  picture.cells[static_cast<std::size_t>(row * kColumns + column)].glyph = glyph;
}

TEST(RowWindow, FollowsTheRowsChangedSinceTheLastKey) {
  RowWindow window(kRows - 1);
  TermPicture picture = Lettered();
  EXPECT_FALSE(window.Follow(picture));
  EXPECT_EQ(window.First(), 0);
  window.KeyPressed();
  Put(picture, kLast, 5, U'x');
  EXPECT_TRUE(window.Follow(picture)) << "the key's change on the last row brings it in";
  EXPECT_EQ(window.First(), 1);
  EXPECT_FALSE(window.Follow(picture)) << "nothing moves while nothing changes";
  window.KeyPressed();
  Put(picture, 0, 5, U'x');
  EXPECT_TRUE(window.Follow(picture)) << "the next key's change alone counts";
  EXPECT_EQ(window.First(), 0);
}

// The sound setup's first row is blank and its last holds the keys; the cursor
// stands at the top left corner, where nobody placed it.
TEST(RowWindow, LeavesOutAnEdgeRowOfBlanksInAnyColourUnlessTheCursorIsPlacedThere) {
  RowWindow window(kRows - 1);
  TermPicture picture = Lettered();
  Put(picture, 0, 0, U'\u00A0');
  picture.cells[3] = {U' ', 0, 0x0000AA};
  picture.cursor = TermCursor{0, 0, false};
  EXPECT_TRUE(window.Follow(picture));
  EXPECT_EQ(window.First(), 1);
  picture.cursor = TermCursor{5, 0, false};
  EXPECT_TRUE(window.Follow(picture));
  EXPECT_EQ(window.First(), 0);
}

TEST(RowWindow, MarksTheSideLeftOutOnABlankCornerOfTheEdgeRow) {
  RowWindow window(kRows - 1);
  TermPicture picture = Lettered();
  window.Follow(picture);
  TermPicture marked = picture;
  window.MarkHiddenSide(marked, ColourMode::TrueColour);
  EXPECT_EQ(marked.cells[kLast * kColumns - 1].glyph, U'\u25BC') << "the bottom row shown, at its blank right end";
  Put(picture, kLast - 1, kColumns - 1, U'z');
  Put(picture, kLast - 1, 0, U' ');
  marked = picture;
  window.MarkHiddenSide(marked, ColourMode::TrueColour);
  EXPECT_EQ(marked.cells[(kLast - 1) * kColumns].glyph, U'\u25BC') << "its right end taken: the left";
  EXPECT_EQ(marked.cells[kLast * kColumns - 1].glyph, U'z');
}

}  // namespace
}  // namespace vesk
