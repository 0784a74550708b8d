#include "tools/vesk-pack/ansi_source.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "coloured_text/coloured_text.h"
#include "platform/ansi_art.h"
#include "platform/cell.h"
#include "platform/types.h"
#include "tools/vesk-pack/ansi_pen.h"
#include "tools/vesk-pack/pack_error.h"
#include "tools/vesk-pack/source_encoding.h"

namespace vesk::pack {
namespace {

constexpr std::uint8_t kEndOfFile = 0x1A;
constexpr std::uint8_t kEscape = 0x1B;
constexpr std::uint8_t kBlank = 0x20;
constexpr std::uint8_t kLightGrey = 0x07;
constexpr int kMaxRows = 10000;
constexpr int kTabStop = 8;

// SAUCE 00: 128 bytes at the very end, the optional comment block before them.
namespace sauce {
constexpr std::size_t kBytes = 128;
constexpr std::size_t kTitle = 7, kAuthor = 42, kGroup = 62, kDataType = 94, kFileType = 95, kWidth = 96,
                      kHeight = 98, kComments = 104, kFlags = 105;
constexpr std::size_t kCommentLine = 64;
constexpr std::uint8_t kCharacterData = 1;
// The character file types whose first type field is a width in columns:
// ASCII, ANSi, ANSiMation, PCBoard, Avatar, TundraDraw (not RIP, HTML or source).
constexpr std::array<std::uint8_t, 6> kWidthTypes = {0, 1, 2, 4, 5, 8};
}  // namespace sauce

std::string SauceText(std::span<const std::uint8_t> record, std::size_t offset, std::size_t width) {
  std::string text(record.begin() + offset, record.begin() + offset + width);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
  return text;
}

// Where the picture's own bytes end: at the first 1Ah, or where SAUCE begins.
std::size_t DataEnd(std::span<const std::uint8_t> bytes) {
  std::size_t end = bytes.size();
  if (const auto s = ReadSauce(bytes)) {
    end -= sauce::kBytes;
    const std::size_t comments = bytes[bytes.size() - sauce::kBytes + sauce::kComments];
    const std::size_t block = 5 + comments * sauce::kCommentLine;
    if (comments > 0 && end >= block && std::equal(bytes.begin() + (end - block), bytes.begin() + (end - block) + 5,
                                                   std::string_view("COMNT").begin())) {
      end -= block;
    }
  }
  return std::min<std::size_t>(end, std::ranges::find(bytes.first(end), kEndOfFile) - bytes.begin());
}

// The cursor moves over `columns` columns, the width the picture was drawn
// at; the cells keep the first 80 of them (a narrower picture leaves the rest
// blank).
class Canvas {
 public:
  Canvas(const std::filesystem::path& file, bool ice, int columns) : file_(file), ice_(ice), columns_(columns) {}

  void Put(std::uint8_t character, std::size_t at) {
    Reach(row_, at);
    if (column_ < kColumns) Cell(row_, column_) = {character, pen_.Attribute(ice_)};
    height_ = std::max(height_, row_ + 1);
    if (++column_ == columns_) {
      NewLine(at);
      just_wrapped_ = true;
    }
  }
  // A line break right after a wrap leaves a row blank (the artist's editor
  // wrapped without one, or drew wider than DOS's 80 columns).
  void LineBreak(std::size_t at) {
    if (just_wrapped_ && !first_break_after_wrap_) first_break_after_wrap_ = at;
    NewLine(at);
  }
  void NewLine(std::size_t at) {
    MoveTo(row_ + 1, 0, at);
    just_wrapped_ = false;
  }
  // Where the first line break after a wrap stands in the file.
  std::optional<std::size_t> FirstBreakAfterWrap() const { return first_break_after_wrap_; }
  int Height() const { return height_; }
  // DOS's console expands a TAB up to the next tab stop, wrapping at the end of the row.
  void Tab(std::size_t at) {
    column_ = (column_ / kTabStop + 1) * kTabStop;
    if (column_ >= columns_) NewLine(at);
  }
  void MoveTo(int row, int column, std::size_t at) {
    just_wrapped_ = false;
    row_ = std::max(0, row);
    column_ = std::clamp(column, 0, columns_ - 1);
    Reach(row_, at);
  }
  void MoveBy(int rows, int columns, std::size_t at) { MoveTo(row_ + rows, column_ + columns, at); }
  // PabloDraw's 24-bit colour: the foreground of all 16, the background of
  // the 8 a blinking picture has or the 16 of an iCE one.
  void TrueColour(bool foreground, int red, int green, int blue) {
    if (foreground) {
      const int colour = NearestTextColour(red, green, blue, 16);
      pen_.foreground = static_cast<std::uint8_t>(colour & 7), pen_.bold = colour >= 8, pen_.foreground_of_16 = false;
    } else {
      const int colour = NearestTextColour(red, green, blue, ice_ ? 16 : 8);
      pen_.background = static_cast<std::uint8_t>(colour & 7), pen_.bright_background = colour >= 8;
    }
  }
  void Save() { saved_ = {row_, column_}; }
  void Restore() { row_ = saved_[0], column_ = saved_[1]; }
  // Blanks in the current attribute from cell `from` up to, not including, `to`
  // (cells counted row-major from the top left, `columns_` a row), row by row.
  void Erase(long from, long to) {
    to = std::min(to, StoredRows() * columns_);
    for (long i = std::max(0L, from); i < to;) {
      const long row = i / columns_, row_end = std::min(to, (row + 1) * columns_);
      for (long column = i % columns_; column < std::min<long>(row_end - row * columns_, kColumns); ++column) {
        Cell(static_cast<int>(row), static_cast<int>(column)) = {kBlank, pen_.Attribute(ice_)};
      }
      i = row_end;
    }
  }
  void EraseDisplay(int mode) {
    const long here = static_cast<long>(row_) * columns_ + column_;
    const long end = StoredRows() * columns_;
    if (mode == 2) {
      Erase(0, end);
      row_ = column_ = 0;
    } else {
      mode == 1 ? Erase(0, here + 1) : Erase(here, end);
    }
  }
  void EraseLine(int mode) {
    const long start = static_cast<long>(row_) * columns_;
    const long here = start + column_;
    mode == 1 ? Erase(start, here + 1) : mode == 2 ? Erase(start, start + columns_) : Erase(here, start + columns_);
  }
  void SelectGraphicRendition(const CsiParameters& params) { pack::SelectGraphicRendition(pen_, params, ice_); }
  std::vector<std::uint8_t> Cells() {
    rows_.resize(static_cast<std::size_t>(height_) * kRowBytes);
    return std::move(rows_);
  }

 private:
  struct CellRef {
    std::uint8_t* p;
    CellRef& operator=(std::pair<std::uint8_t, std::uint8_t> v) {
      p[0] = v.first, p[1] = v.second;
      return *this;
    }
  };
  CellRef Cell(int row, int column) { return {&rows_[static_cast<std::size_t>(CellOffset(column, row))]}; }
  long StoredRows() const { return static_cast<long>(rows_.size() / kRowBytes); }
  void Reach(int row, std::size_t at) {
    if (row >= kMaxRows) FailAtByte(file_, static_cast<std::int64_t>(at), "the picture runs past row 10000");
    while (rows_.size() < static_cast<std::size_t>(row + 1) * kRowBytes) {
      rows_.push_back(kBlank);
      rows_.push_back(kLightGrey);
    }
  }

  const std::filesystem::path& file_;
  bool ice_;
  int columns_;
  std::vector<std::uint8_t> rows_;
  int row_ = 0, column_ = 0, height_ = 0;
  bool just_wrapped_ = false;
  std::optional<std::size_t> first_break_after_wrap_;
  std::array<int, 2> saved_{0, 0};
  Pen pen_;
};

// A CSI sequence's parameter `i` (its sub-parameters aside), with a default of `otherwise`.
int Param(const CsiParameters& params, std::size_t i, int otherwise) {
  return i < params.size() && params[i][0] > 0 ? params[i][0] : otherwise;
}

struct Sequence {
  char final_byte;
  void (*apply)(Canvas&, const CsiParameters&, std::size_t at);
};

// The sequences that ANSI art uses; any other well-formed one is passed over.
constexpr std::array<Sequence, 13> kSequences = {{
    {'m', [](Canvas& c, const CsiParameters& p, std::size_t) { c.SelectGraphicRendition(p); }},
    {'A', [](Canvas& c, const CsiParameters& p, std::size_t at) { c.MoveBy(-Param(p, 0, 1), 0, at); }},
    {'B', [](Canvas& c, const CsiParameters& p, std::size_t at) { c.MoveBy(Param(p, 0, 1), 0, at); }},
    {'C', [](Canvas& c, const CsiParameters& p, std::size_t at) { c.MoveBy(0, Param(p, 0, 1), at); }},
    {'D', [](Canvas& c, const CsiParameters& p, std::size_t at) { c.MoveBy(0, -Param(p, 0, 1), at); }},
    {'H', [](Canvas& c, const CsiParameters& p, std::size_t at) { c.MoveTo(Param(p, 0, 1) - 1, Param(p, 1, 1) - 1, at); }},
    {'f', [](Canvas& c, const CsiParameters& p, std::size_t at) { c.MoveTo(Param(p, 0, 1) - 1, Param(p, 1, 1) - 1, at); }},
    {'s', [](Canvas& c, const CsiParameters&, std::size_t) { c.Save(); }},
    {'u', [](Canvas& c, const CsiParameters&, std::size_t) { c.Restore(); }},
    {'J', [](Canvas& c, const CsiParameters& p, std::size_t) { c.EraseDisplay(Param(p, 0, 0)); }},
    {'K', [](Canvas& c, const CsiParameters& p, std::size_t) { c.EraseLine(Param(p, 0, 0)); }},
    {'E', [](Canvas& c, const CsiParameters& p, std::size_t at) {
       for (int i = 0; i < Param(p, 0, 1); ++i) c.NewLine(at);
     }},
    {'t', [](Canvas& c, const CsiParameters& p, std::size_t) {
       if (p.size() == 4 && p[0][0] <= 1) {
         c.TrueColour(p[0][0] == 1, std::min(p[1][0], 255), std::min(p[2][0], 255), std::min(p[3][0], 255));
       }
     }},
}};

// Reads "ESC [ params final" from `i` (at the ESC); returns the index after it.
// ANSI.SYS drops an ESC that no `[` follows and goes on with the next byte.
std::size_t ReadSequence(std::span<const std::uint8_t> data, std::size_t i, Canvas& canvas,
                         const std::filesystem::path& file) {
  const std::size_t start = i;
  if (i + 1 >= data.size() || data[i + 1] != '[') return i + 1;
  i += 2;
  CsiParameters params;
  bool private_mode = false, in_field = false, after_colon = false;
  // A field begins at its first digit or, empty, at the separator after it.
  const auto begin_field = [&] { after_colon ? params.back().push_back(0) : params.push_back({0}); };
  for (; i < data.size(); ++i) {
    const std::uint8_t b = data[i];
    if (b >= '0' && b <= '9') {
      if (!in_field) begin_field();
      in_field = true;
      params.back().back() = std::min(params.back().back() * 10 + (b - '0'), 99999);
    } else if (b == ';' || b == ':') {
      if (!in_field) begin_field();
      in_field = false, after_colon = b == ':';
    } else if (b == '?' || b == '=' || b == '>' || b == '<') {
      private_mode = true;
    } else if (b >= 0x40 && b <= 0x7E) {
      if (private_mode) return i + 1;
      const auto seq = std::ranges::find(kSequences, static_cast<char>(b), &Sequence::final_byte);
      if (seq != kSequences.end()) seq->apply(canvas, params, start);
      return i + 1;
    } else if (b < 0x20 || b > 0x3F) {
      FailAtByte(file, static_cast<std::int64_t>(start), "unfinished escape sequence");
    }
  }
  FailAtByte(file, static_cast<std::int64_t>(start), "escape sequence cut off at the end of the file");
}

// Art saved as UTF-8 is valid UTF-8 with characters of several bytes; art in
// code page 437 almost never is (a block or shade byte is no UTF-8 lead).
void RefuseUtf8(std::span<const std::uint8_t> data, const std::filesystem::path& file) {
  const Encoding e = ExamineEncoding(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
  if (e.bad_byte_at || !e.multibyte_at) return;
  throw PackError(AtLine(file, e.multibyte_at->line, e.multibyte_at->column) + "the picture is saved as UTF-8 (" +
                  CodePointName(e.multibyte) + " in several bytes): ANSI art is code page 437, one byte a "
                  "character; save it as code page 437 (CP437, \"DOS\")");
}

std::string HeightWarning(std::span<const std::uint8_t> data, const std::filesystem::path& file, int sauce_rows,
                          int rows, std::optional<std::size_t> break_after_wrap) {
  const std::string counts = "SAUCE says " + std::to_string(sauce_rows) + " rows, the picture lays out as " +
                             std::to_string(rows);
  if (!break_after_wrap) return file.string() + ": " + counts;
  const auto line = 1 + std::count(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(*break_after_wrap), '\n');
  return AtLine(file, line) + counts + ": a row of 80 columns ends in a line break, and DOS has already wrapped "
         "after column 80, so each such row leaves a blank row after it (save full rows without CR LF)";
}

// A SAUCE field: what a title or an author holds of ESC goes as its stand-in.
void PutPadded(std::vector<std::uint8_t>& out, std::string_view text, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i) {
    out.push_back(i < text.size() ? WithoutEscape(static_cast<std::uint8_t>(text[i])) : ' ');
  }
}

void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}


}  // namespace

std::optional<Sauce> ReadSauce(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < sauce::kBytes) return std::nullopt;
  const auto record = bytes.last(sauce::kBytes);
  if (!std::equal(record.begin(), record.begin() + 7, std::string_view("SAUCE00").begin())) return std::nullopt;
  const bool has_width = record[sauce::kDataType] == sauce::kCharacterData &&
                         std::ranges::find(sauce::kWidthTypes, record[sauce::kFileType]) != sauce::kWidthTypes.end();
  const auto type_field = [&](std::size_t at) { return has_width ? record[at] | record[at + 1] << 8 : 0; };
  return Sauce{SauceText(record, sauce::kTitle, 35), SauceText(record, sauce::kAuthor, 20),
               SauceText(record, sauce::kGroup, 20), (record[sauce::kFlags] & 1) != 0, type_field(sauce::kWidth),
               type_field(sauce::kHeight)};
}

AnsiPicture ImportAnsi(std::span<const std::uint8_t> bytes, const std::filesystem::path& file) {
  RefuseUtf8(bytes.first(DataEnd(bytes)), file);
  AnsiPicture picture{{}, ReadSauce(bytes), kColumns, {}};
  if (picture.sauce && picture.sauce->columns > 0) picture.laid_out_columns = picture.sauce->columns;
  Canvas canvas(file, picture.sauce && picture.sauce->ice_colour, picture.laid_out_columns);
  const auto data = bytes.first(DataEnd(bytes));
  for (std::size_t i = 0; i < data.size();) {
    const std::uint8_t b = data[i];
    if (b == kEscape) {
      i = ReadSequence(data, i, canvas, file);
      continue;
    }
    // A CR moves nothing: a line ends at its LF, which goes to column 1 by itself.
    // The lone CRs of real art stand mid-row, and the picture's SAUCE height, as
    // ansilove, counts them as no return (ANSI.SYS would go back to column 1).
    if (b == '\n') canvas.LineBreak(i);
    else if (b == '\t') canvas.Tab(i);
    else if (b != '\r') canvas.Put(b, i);
    ++i;
  }
  if (picture.sauce && picture.sauce->rows > 0 && picture.sauce->rows != canvas.Height()) {
    picture.warnings.push_back(
        HeightWarning(data, file, picture.sauce->rows, canvas.Height(), canvas.FirstBreakAfterWrap()));
  }
  picture.cells = canvas.Cells();
  if (picture.cells.empty()) Fail(file, "the picture is empty");
  return picture;
}

std::vector<std::uint8_t> ExportAnsi(std::span<const std::uint8_t> cells, std::string_view title,
                                     std::string_view author) {
  std::vector<std::uint8_t> out;
  const std::size_t rows = cells.size() / kRowBytes;
  std::optional<Attribute> pen;
  for (std::size_t r = 0; r < rows; ++r) {
    const auto row = cells.subspan(r * kRowBytes, kRowBytes);
    int end = kColumns;
    // Trailing blanks in light grey come back by themselves; the last row is
    // written whole so the picture keeps its height.
    auto light_grey_blank = [&](int c) {
      const auto [ch, attr] = CellAt(row, c, 0);
      return ch == kBlank && attr == Attribute(kLightGrey);
    };
    while (r + 1 < rows && end > 0 && light_grey_blank(end - 1)) --end;
    const std::string text = ColouredCells(row.first(static_cast<std::size_t>(end) * kCellBytes), kPackColours, pen);
    out.insert(out.end(), text.begin(), text.end());
    if (end < kColumns) out.insert(out.end(), {'\r', '\n'});
  }
  for (const char c : std::string_view("\x1b[0m")) out.push_back(static_cast<std::uint8_t>(c));
  const auto file_size = static_cast<std::uint32_t>(out.size());
  out.push_back(kEndOfFile);
  PutPadded(out, "SAUCE00", 7);
  PutPadded(out, title, 35);
  PutPadded(out, author, 20);
  PutPadded(out, "", 20);
  PutPadded(out, "", 8);  // no date
  PutLe(out, file_size, 4);
  out.push_back(1);  // character data
  out.push_back(1);  // ANSi
  PutLe(out, kColumns, 2);
  PutLe(out, static_cast<std::uint32_t>(rows), 2);
  PutLe(out, 0, 4);
  out.push_back(0);  // no comments
  out.push_back(0);  // blink, not iCE colour: the reader shows bit 7 blinking
  out.resize(out.size() + 22, 0);
  return out;
}

}  // namespace vesk::pack
