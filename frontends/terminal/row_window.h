// Which of our 25 rows a terminal with fewer rows shows, following what the
// reader is looking at as far as the frontend can see it: the cursor when it is
// shown away from the top left corner (a prompt's field), the rows that changed since the last key (the
// lightbar, the text scrolled), and else the edge row that holds nothing. The
// program knows nothing of it. State: the first row shown, the last picture seen
// and the rows changed since the last key.
#pragma once

#include <bitset>
#include <optional>

#include "frontends/render/terminal_picture.h"

namespace vesk {

using RowSet = std::bitset<kRows>;

// What the choice of rows is made from.
struct FocusFacts {
  int shown_rows = kRows;         // the terminal's rows, fewer than ours
  int first = 0;                  // the first of our rows it shows now
  std::optional<int> cursor_row;  // where a shown cursor stands
  RowSet changed;                 // the rows changed since the last key
  RowSet filled;                  // the rows with a character that shows
};

// The first row to show: the cursor's row always shown, then as many changed
// rows that hold something as can be (a row a key cleared draws nothing), then
// as few filled rows left out, then the rows shown now.
int FirstRowToShow(const FocusFacts& facts);

// A row holds a character that shows (not only blanks in some colour).
RowSet FilledRows(const TermPicture& picture);

class RowWindow {
 public:
  explicit RowWindow(int shown_rows) : shown_rows_(shown_rows) {}

  // A key came: what changes from now on is its doing.
  void KeyPressed() { changed_.reset(); }
  // Takes the frame's picture; true when the rows shown have moved.
  bool Follow(const TermPicture& picture);
  int First() const { return first_; }
  // Marks the side where rows are left out (an arrow at the corner of the edge
  // row there, on its blank end where it has one).
  void MarkHiddenSide(TermPicture& picture, ColourMode mode) const;

 private:
  int shown_rows_;
  int first_ = 0;
  RowSet changed_;
  std::optional<TermPicture> last_;
};

}  // namespace vesk
