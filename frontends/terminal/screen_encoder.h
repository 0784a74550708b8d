// The output side of the terminal: turns a picture into the bytes that bring the
// terminal from what it shows to that picture. State: the terminal as we last
// left it (each cell of our 80 x 25, the pen's colours, the cursor's place, shape
// and visibility), any of which may be unknown; unknown cells are always written.
// Rows the placement does not show are neither written nor scrolled.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "frontends/render/terminal_picture.h"

namespace vesk {

// Where our 80 x 25 stands in the terminal, in the terminal's cells from 0. In a
// terminal one row short `top` is 0 or -1: our rows outside it are not shown.
struct Placement {
  int top = 0;
  int left = 0;
  int rows = kRows;  // the terminal's size
  int columns = kColumns;
  // Our rows the terminal shows: from FirstShown up to, not including, EndShown.
  int FirstShown() const { return top < 0 ? -top : 0; }
  int EndShown() const { return rows - top < kRows ? rows - top : kRows; }
  friend bool operator==(const Placement&, const Placement&) = default;
};

class ScreenEncoder {
 public:
  // Without `cursor_shapes` the cursor keeps the terminal's own shape.
  explicit ScreenEncoder(ColourMode mode, bool cursor_shapes = true) : mode_(mode), cursor_shapes_(cursor_shapes) {}

  // Appends to `out` what changes the terminal to `picture`: only the cells that
  // look different, colours only where they change, the cheapest cursor moves.
  void Encode(const TermPicture& picture, const Placement& place, std::string& out);
  // The terminal was cleared or resized: nothing on it is known any more.
  void Forget();

 private:
  struct Point {
    int row = 0, column = 0;
    friend bool operator==(const Point&, const Point&) = default;
  };
  void MoveTo(Point to, std::string& out);
  void Reach(Point at, const TermCell& wanted, const Placement& place, std::string& out);
  // The unchanged cells from the cursor up to `to` on its row written again, the
  // pen (fg, bg) following their colours; none when they are not all known.
  // `commit` records them as written.
  std::optional<std::string> RewriteUpTo(Point to, const Placement& place, TermColour& fg, TermColour& bg, bool commit);
  std::string PenChange(TermColour& fg, TermColour& bg, const TermCell& cell) const;
  void PlaceCursor(const TermPicture& picture, const Placement& place, std::string& out);
  // When rows of the picture are the rows shown one above or below, the terminal
  // scrolls them there (a scrolling region and a line feed or reverse index)
  // instead of having them written again.
  void ScrollIfCheaper(const TermPicture& picture, const Placement& place, std::string& out);
  void ScrollRows(int first, int last, bool up, const Placement& place, std::string& out);
  // The same within a row: its cells from some column on are the cells shown one
  // to the right (or left), and the terminal deletes (or inserts) one there.
  void ShiftIfCheaper(int row, const TermPicture& picture, const Placement& place, std::string& out);

  ColourMode mode_;
  bool cursor_shapes_;
  std::array<TermCell, kColumns * kRows> shown_{};
  TermColour pen_fg_ = kUnknownColour;
  TermColour pen_bg_ = kUnknownColour;
  std::optional<Point> cursor_;         // in the terminal's cells; unknown after a write at its edge
  std::optional<bool> cursor_visible_;  // unknown at first
  std::optional<bool> cursor_block_;
};

}  // namespace vesk
