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

std::optional<std::string> ScreenEncoder::RewriteUpTo(Point to, const Placement& place) const {
  if (!cursor_ || cursor_->row != to.row || to.column <= cursor_->column ||
      to.column - cursor_->column > kMaxRewrite) {
    return std::nullopt;
  }
  std::string glyphs;
  for (int column = cursor_->column; column < to.column; ++column) {
    const int x = column - place.left, y = to.row - place.top;
    if (x < 0 || x >= kColumns || y < 0 || y >= kRows) return std::nullopt;
    const TermCell& cell = shown_[y * kColumns + x];
    const bool fg_ok = ShowsOnlyBackground(cell.glyph) || cell.fg == pen_fg_;
    const bool bg_ok = ShowsOnlyForeground(cell.glyph) || cell.bg == pen_bg_;
    if (cell.glyph == 0 || !fg_ok || !bg_ok) return std::nullopt;
    AppendUtf8(glyphs, cell.glyph);
  }
  return glyphs;
}

void ScreenEncoder::MoveTo(Point to, const Placement& place, std::string& out) {
  if (cursor_ == to) return;
  std::string best = AbsoluteMove(to.row, to.column);
  if (cursor_) {
    best = Shorter(best, VerticalMove(cursor_->row, to.row) + ColumnMove(cursor_->column, to.column));
    if (const auto rewrite = RewriteUpTo(to, place)) best = Shorter(best, *rewrite);
  }
  out += best;
  cursor_ = to;
}

void ScreenEncoder::SetPen(const TermCell& wanted, std::string& out) {
  std::string parameters;
  if (!ShowsOnlyBackground(wanted.glyph) && pen_fg_ != wanted.fg) {
    parameters = SgrParameter(wanted.fg, mode_, false);
    pen_fg_ = wanted.fg;
  }
  if (!ShowsOnlyForeground(wanted.glyph) && pen_bg_ != wanted.bg) {
    if (!parameters.empty()) parameters += ';';
    parameters += SgrParameter(wanted.bg, mode_, true);
    pen_bg_ = wanted.bg;
  }
  if (!parameters.empty()) out += "\x1b[" + parameters + "m";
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
  MoveTo({place.top + cursor.row, place.left + cursor.column}, place, out);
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
      MoveTo(at, place, out);
      SetPen(wanted, out);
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
