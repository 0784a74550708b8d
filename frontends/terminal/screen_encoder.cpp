#include "frontends/terminal/screen_encoder.h"

#include <algorithm>

#include "platform/cp437.h"

namespace vesk {
namespace {

// Rewriting more cells than this is never cheaper than a cursor move.
constexpr int kMaxRewrite = 8;
// A scroll costs some 25 bytes, a shift within a row some 15; each must spare
// more cells than that.
constexpr int kMinScrollGain = 32;
constexpr int kMinShiftGain = 12;

std::string Csi(int n, char final_byte) {
  return "\x1b[" + (n == 1 ? std::string() : std::to_string(n)) + final_byte;
}

const std::string& Shorter(const std::string& a, const std::string& b) { return b.size() < a.size() ? b : a; }

// Row moves that keep the column: LF goes down (output processing is off), RI up.
std::string VerticalMove(int from_row, int to_row) {
  const int d = to_row - from_row;
  if (d == 0) return {};
  if (d > 0) return Shorter(std::string(static_cast<std::size_t>(d), '\n'), Csi(d, 'B'));
  if (d == -1) return "\x1bM";
  return Shorter(Csi(-d, 'A'), Csi(to_row + 1, 'd'));
}

std::string ColumnMove(int from_column, int to_column) {
  const int d = to_column - from_column;
  if (d == 0) return {};
  std::string best = Csi(to_column + 1, 'G');
  std::string from_left = "\r";
  if (to_column != 0) from_left += Csi(to_column, 'C');
  best = Shorter(best, from_left);
  if (d > 0) return Shorter(best, Csi(d, 'C'));
  return Shorter(best, Shorter(std::string(static_cast<std::size_t>(-d), '\b'), Csi(-d, 'D')));
}

std::string AbsoluteMove(int row, int column) {
  if (row == 0 && column == 0) return "\x1b[H";
  if (column == 0) return "\x1b[" + std::to_string(row + 1) + "H";
  return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
}

}  // namespace

void ScreenEncoder::Forget() {
  shown_.fill(TermCell{});
  pen_fg_ = pen_bg_ = kUnknownColour;
  cursor_.reset();
  cursor_visible_.reset();
  cursor_block_.reset();
}

// The colour sequence that takes the pen (fg, bg) to what `cell` needs.
std::string ScreenEncoder::PenChange(TermColour& fg, TermColour& bg, const TermCell& cell) const {
  std::string parameters;
  if (!ShowsOnlyBackground(cell.glyph) && fg != cell.fg) {
    parameters = SgrParameter(cell.fg, mode_, false);
    fg = cell.fg;
  }
  if (!ShowsOnlyForeground(cell.glyph) && bg != cell.bg) {
    if (!parameters.empty()) parameters += ';';
    parameters += SgrParameter(cell.bg, mode_, true);
    bg = cell.bg;
  }
  return parameters.empty() ? std::string() : "\x1b[" + parameters + "m";
}

std::optional<std::string> ScreenEncoder::RewriteUpTo(Point to, const Placement& place, TermColour& fg, TermColour& bg,
                                                      bool commit) {
  if (!cursor_ || cursor_->row != to.row || to.column <= cursor_->column ||
      to.column - cursor_->column > kMaxRewrite) {
    return std::nullopt;
  }
  std::string bytes;
  for (int column = cursor_->column; column < to.column; ++column) {
    const int x = column - place.left, y = to.row - place.top;
    if (x < 0 || x >= kColumns || y < 0 || y >= kRows) return std::nullopt;
    TermCell& cell = shown_[y * kColumns + x];
    if (cell.glyph == 0) return std::nullopt;
    bytes += PenChange(fg, bg, cell);
    AppendUtf8(bytes, cell.glyph);
    if (commit) cell = {cell.glyph, fg, bg};
  }
  return bytes;
}

void ScreenEncoder::MoveTo(Point to, std::string& out) {
  if (cursor_ == to) return;
  std::string best = AbsoluteMove(to.row, to.column);
  if (cursor_) best = Shorter(best, VerticalMove(cursor_->row, to.row) + ColumnMove(cursor_->column, to.column));
  out += best;
  cursor_ = to;
}

// Gets to the cell with the pen it needs: by a cursor move, or by writing the
// unchanged cells up to it again in their own colours, whichever is shorter.
void ScreenEncoder::Reach(Point at, const TermCell& wanted, const Placement& place, std::string& out) {
  TermColour rewrite_fg = pen_fg_, rewrite_bg = pen_bg_;
  auto rewrite = RewriteUpTo(at, place, rewrite_fg, rewrite_bg, false);
  if (rewrite) *rewrite += PenChange(rewrite_fg, rewrite_bg, wanted);
  const std::optional<Point> from = cursor_;
  std::string by_move;
  MoveTo(at, by_move);
  TermColour move_fg = pen_fg_, move_bg = pen_bg_;
  by_move += PenChange(move_fg, move_bg, wanted);
  if (rewrite && rewrite->size() < by_move.size()) {
    cursor_ = from;
    out += *RewriteUpTo(at, place, pen_fg_, pen_bg_, true);
    out += PenChange(pen_fg_, pen_bg_, wanted);
    cursor_ = at;
  } else {
    out += by_move;
    pen_fg_ = move_fg;
    pen_bg_ = move_bg;
  }
}

void ScreenEncoder::PlaceCursor(const TermPicture& picture, const Placement& place, std::string& out) {
  const bool on_a_shown_row =
      picture.cursor && picture.cursor->row >= place.FirstShown() && picture.cursor->row < place.EndShown();
  if (!on_a_shown_row) {
    if (cursor_visible_ != false) out += "\x1b[?25l";
    cursor_visible_ = false;
    return;
  }
  const TermCursor& cursor = *picture.cursor;
  // DECSCUSR: 1 a blinking block, 3 a blinking underline, as the VGA's cursor blinks.
  if (cursor_shapes_ && cursor_block_ != cursor.block) out += cursor.block ? "\x1b[1 q" : "\x1b[3 q";
  cursor_block_ = cursor.block;
  MoveTo({place.top + cursor.row, place.left + cursor.column}, out);
  if (cursor_visible_ != true) out += "\x1b[?25h";
  cursor_visible_ = true;
}

// The rows from `first` to `last` (ours, from 0) move one up (or down) on the
// terminal; the row that comes in is unknown.
void ScreenEncoder::ScrollRows(int first, int last, bool up, const Placement& place, std::string& out) {
  // The row that comes in is erased in the current background: in the margins
  // beside our 80 columns that must be the terminal's own.
  if (place.left > 0 || place.columns > kColumns) {
    out += "\x1b[49m";
    pen_bg_ = kUnknownColour;
  }
  out += "\x1b[" + std::to_string(place.top + first + 1) + ";" + std::to_string(place.top + last + 1) + "r";
  out += AbsoluteMove(place.top + (up ? last : first), 0);
  out += up ? "\n" : "\x1bM";
  out += "\x1b[r";  // the whole screen again; it homes the cursor
  cursor_ = Point{0, 0};
  const auto row = [this](int y) { return shown_.begin() + y * kColumns; };
  if (up) {
    std::copy(row(first + 1), row(last + 1), row(first));
    std::fill(row(last), row(last + 1), TermCell{});
  } else {
    std::copy_backward(row(first), row(last), row(last + 1));
    std::fill(row(first), row(first + 1), TermCell{});
  }
}

void ScreenEncoder::ScrollIfCheaper(const TermPicture& picture, const Placement& place, std::string& out) {
  auto looks_like = [&](int shown_row, int wanted_row) {
    int same = 0;
    for (int x = 0; x < kColumns; ++x) {
      same += LooksLike(shown_[shown_row * kColumns + x], picture.cells[wanted_row * kColumns + x]) ? 1 : 0;
    }
    return same;
  };
  const int shown_first = place.FirstShown(), shown_end = place.EndShown();
  bool changed = false;
  for (int y = shown_first; y < shown_end && !changed; ++y) changed = looks_like(y, y) != kColumns;
  if (!changed) return;
  // Rows y of the picture that would come from row y + d, d = 1 (up) or -1:
  // the run of rows where that gains the most (Kadane's maximum sum).
  for (const bool up : {true, false}) {
    const int d = up ? 1 : -1;
    int best_gain = 0, best_first = 0, best_last = -1, gain = 0, first = 0;
    for (int y = up ? shown_first : shown_first + 1; y < (up ? shown_end - 1 : shown_end); ++y) {
      if (gain <= 0) {
        gain = 0;
        first = y;
      }
      gain += looks_like(y + d, y) - looks_like(y, y);
      if (gain > best_gain) {
        best_gain = gain;
        best_first = first;
        best_last = y;
      }
    }
    if (best_gain < kMinScrollGain) continue;
    // The region holds the rows that move and the one they move over.
    if (up) ScrollRows(best_first, best_last + 1, true, place, out);
    else ScrollRows(best_first - 1, best_last, false, place, out);
    return;
  }
}

void ScreenEncoder::ShiftIfCheaper(int row, const TermPicture& picture, const Placement& place, std::string& out) {
  TermCell* shown = &shown_[row * kColumns];
  const TermCell* wanted = &picture.cells[row * kColumns];
  if (std::equal(shown, shown + kColumns, wanted, LooksLike)) return;  // the usual case: nothing moved
  // gain[d][x]: what column x gains if the cells from x on move by d (left or right).
  int best_gain = 0, best_column = 0;
  bool best_left = true;
  for (const bool left : {true, false}) {
    int gain = 0;
    for (int x = kColumns - 1; x >= 0; --x) {
      const int from = left ? x + 1 : x - 1;
      const bool moved = from >= 0 && from < kColumns && LooksLike(shown[from], wanted[x]);
      gain += (moved ? 1 : 0) - (LooksLike(shown[x], wanted[x]) ? 1 : 0);
      // Shifting right from x brings in an unknown cell at x itself.
      const int total = left ? gain : gain - (moved ? 1 : 0);
      if (total > best_gain) {
        best_gain = total;
        best_column = x;
        best_left = left;
      }
    }
  }
  if (best_gain < kMinShiftGain) return;
  const bool right_margin = place.left + kColumns < place.columns;
  if (right_margin) {  // what comes in at the line's end takes the current background
    out += "\x1b[49m";
    pen_bg_ = kUnknownColour;
  }
  MoveTo({place.top + row, place.left + best_column}, out);
  if (best_left) {
    out += "\x1b[P";  // DCH: the rest of the line moves left
    std::copy(shown + best_column + 1, shown + kColumns, shown + best_column);
    shown[kColumns - 1] = TermCell{};
    return;
  }
  out += "\x1b[@";  // ICH: the rest moves right, our last cell into the margin
  std::copy_backward(shown + best_column, shown + kColumns - 1, shown + kColumns);
  shown[best_column] = TermCell{};
  if (right_margin) {
    MoveTo({place.top + row, place.left + kColumns}, out);
    out += "\x1b[K";
  }
}

void ScreenEncoder::Encode(const TermPicture& picture, const Placement& place, std::string& out) {
  ScrollIfCheaper(picture, place, out);
  for (int y = place.FirstShown(); y < place.EndShown(); ++y) ShiftIfCheaper(y, picture, place, out);
  for (int y = place.FirstShown(); y < place.EndShown(); ++y) {
    for (int x = 0; x < kColumns; ++x) {
      TermCell& shown = shown_[y * kColumns + x];
      const TermCell& wanted = picture.cells[y * kColumns + x];
      if (LooksLike(shown, wanted)) continue;
      const Point at{place.top + y, place.left + x};
      Reach(at, wanted, place, out);
      AppendUtf8(out, wanted.glyph);
      shown = {wanted.glyph, pen_fg_, pen_bg_};
      // Autowrap is off, but where the cursor stays after the last column differs
      // between terminals: there it is taken as unknown.
      if (at.column + 1 < place.columns) {
        cursor_ = Point{at.row, at.column + 1};
      } else {
        cursor_.reset();
      }
    }
  }
  PlaceCursor(picture, place, out);
}

}  // namespace vesk
