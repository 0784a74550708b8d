#include "frontends/terminal/screen_encoder.h"

#include "platform/cp437.h"

namespace vesk {
namespace {

// Rewriting more cells than this is never cheaper than a cursor move.
constexpr int kMaxRewrite = 8;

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
  best = Shorter(best, "\r" + (to_column == 0 ? std::string() : Csi(to_column, 'C')));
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
  if (!picture.cursor) {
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

void ScreenEncoder::Encode(const TermPicture& picture, const Placement& place, std::string& out) {
  for (int y = 0; y < kRows; ++y) {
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
