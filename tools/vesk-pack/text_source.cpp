#include "tools/vesk-pack/text_source.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "format/pipe_codes.h"
#include "platform/cp437.h"
#include "platform/types.h"
#include "tools/vesk-pack/pack_error.h"
#include "tools/vesk-pack/source_encoding.h"

namespace vesk::pack {
namespace {

// One screen cell before it is written out; AppendRow stores the character first, then the
// attribute.
struct Cell {
  std::uint8_t character;
  std::uint8_t attribute;
};

constexpr int kTabStop = 8;
constexpr char kPipe = '|';

// Valid UTF-8, or code page 437 (said in a warning: Latin-1 or a mistake would
// look wrong). UTF-8 with stray other bytes cannot be read either way.
bool ReadsAsUtf8(std::string_view text, const std::filesystem::path& file, std::vector<std::string>& warnings) {
  const Encoding e = ExamineEncoding(text);
  // Plain ASCII also ends here, since it has neither bad bytes nor multibyte characters.
  if (!e.bad_byte_at) return true;
  const Place bad = *e.bad_byte_at;
  if (e.multibyte_at) {
    throw PackError(AtLine(file, bad.line, bad.column) + "byte " + ByteName(e.bad_byte) +
                    " is not UTF-8, though the file holds UTF-8 (" + CodePointName(e.multibyte) + " at line " +
                    std::to_string(e.multibyte_at->line) + "): save the whole file as UTF-8");
  }
  // A Latin-1 é, byte E9, would show as Θ, so the message names the character the reader will get.
  warnings.push_back(AtLine(file, bad.line, bad.column) + "the file is not UTF-8 (byte " + ByteName(e.bad_byte) +
                     ") and is read as code page 437, where that byte is " +
                     Cp437ToUtf8(std::string(1, static_cast<char>(e.bad_byte))) +
                     "; if that is not what was meant, save the file as UTF-8");
  return false;
}

// Turns the lines of a UTF-8 text into code page 437, a character a byte but
// for look-alikes; what it could not turn is kept for the end, when every line
// has been read: the errors a line each, the look-alikes a warning a kind.
class Cp437Lines {
 public:
  Cp437Lines(const std::filesystem::path& file, Typography typography) : file_(file), typography_(typography) {}

  // The line as code page 437; a character it lacks stands as "?" once told.
  std::string Line(std::string_view line, std::int64_t number) {
    std::string out;
    for (std::int64_t column = 1; auto c = DecodeUtf8(line); ++column) {
      if (const auto b = UnicodeToCp437(*c)) {
        out += static_cast<char>(*b);
      } else if (const auto look = LookAlike(*c); look && typography_ == Typography::LookAlikes) {
        PlaceOf(*c, *look).push_back({number, column});
        out += *look;
      } else {
        errors_.push_back(AtLine(file_, number, column) + "character " + CharacterName(*c) + RefusedWords(*c));
        out += '?';
      }
    }
    return out;
  }

  // One warning for each character written as its look-alike, naming all its places.
  void Warn(std::vector<std::string>& warnings) const {
    for (const auto& s : substituted_) {
      std::string places;
      for (const Place& p : s.places) {
        places += (places.empty() ? "" : ", ") + std::to_string(p.line) + ":" + std::to_string(p.column);
      }
      warnings.push_back(file_.string() + ": character " + CharacterName(s.character) + LookAlikeWords(s.look_alike) +
                         " at line:column " + places + " (--strict-typography refuses it)");
    }
  }
  std::vector<std::string> TakeErrors() { return std::move(errors_); }

 private:
  struct Substituted {
    char32_t character;
    std::string_view look_alike;
    std::vector<Place> places;
  };
  std::vector<Place>& PlaceOf(char32_t c, std::string_view look) {
    auto found = std::ranges::find(substituted_, c, &Substituted::character);
    if (found == substituted_.end()) found = substituted_.insert(found, {c, look, {}});
    return found->places;
  }

  const std::filesystem::path& file_;
  Typography typography_;
  std::vector<std::string> errors_;
  std::vector<Substituted> substituted_;  // in the order first met
};

// A character drawn in its own background's colour cannot be seen: the
// foreground (bits 0-3) against the background (bits 4-6; bit 7 blinks).
bool Invisible(std::uint8_t attribute) { return (attribute & 0x0F) == ((attribute >> 4) & 0x07); }

// Blanks show nothing in any colour.
bool Blank(char c) { return c == ' ' || c == '\0' || c == '\xFF'; }

// The line's visible cells: pipe codes taken out, tabs to the next stop. A bar
// that starts no number is told, with its column, in `warnings`, and so is the
// first character on the line drawn in its background's colour (unless a bar
// that is no code made it so, which is told already).
std::vector<Cell> LineCells(std::string_view line, std::uint8_t& attribute, const std::filesystem::path& file,
                            std::int64_t number, std::vector<std::string>& warnings) {
  std::vector<Cell> cells;
  bool told_unseen = false;
  bool from_bad_code = false;
  for (std::size_t i = 0; i < line.size();) {
    if (line[i] != kPipe && line[i] != '\t' && !Blank(line[i]) && Invisible(attribute) && !told_unseen &&
        !from_bad_code) {
      char code[8];
      std::snprintf(code, sizeof code, "%02u", attribute);
      warnings.push_back(AtLine(file, number, static_cast<std::int64_t>(i) + 1) + "the text from here is drawn in "
                         "attribute " + code + ", its colour that of its background, and cannot be seen (set a "
                         "colour with a pipe code such as |07, or the entry's attribute)");
      told_unseen = true;
    }
    if (line[i] == kPipe) {
      const std::string_view two = line.substr(i + 1, 2);
      const auto code = ParsePipeCode(two);
      from_bad_code = !code || two.size() < 2;
      if (from_bad_code) {
        warnings.push_back(AtLine(file, number, static_cast<std::int64_t>(i) + 1) + "\"" +
                           Cp437ToUtf8(line.substr(i, 3)) +
                           "\" is no pipe code: the bar and the two characters after it vanish and what follows "
                           "turns black on black (a text cannot show a bar; the box character │ looks like one)");
      }
      attribute = code.value_or(0);
      i += 3;
    } else if (line[i] == '\t') {
      do cells.push_back({' ', attribute});
      while (cells.size() % kTabStop != 0);
      ++i;
    } else {
      cells.push_back({static_cast<std::uint8_t>(line[i++]), attribute});
    }
  }
  return cells;
}

// Always adds a full row of 160 bytes; cells beyond the 80th would be lost, so callers pass no
// more than that.
void AppendRow(std::vector<std::uint8_t>& body, std::span<const Cell> cells, std::uint8_t fill) {
  for (int c = 0; c < kColumns; ++c) {
    const Cell cell = c < static_cast<int>(cells.size()) ? cells[c] : Cell{' ', fill};
    body.push_back(cell.character);
    body.push_back(cell.attribute);
  }
}

// Breaks after the last blank that leaves at most 80 cells on the row, or at
// column 80 when a word is longer than the row.
void AppendWrapped(std::vector<std::uint8_t>& body, std::vector<Cell> cells, std::uint8_t fill) {
  std::span<const Cell> rest = cells;
  // The body runs at least once, so an empty line still gives a blank row.
  do {
    std::size_t take = rest.size();
    std::size_t skip = take;
    if (rest.size() > kColumns) {
      take = skip = kColumns;
      // The search starts at index 80, the cell just past the row, so a word that ends exactly at
      // the edge stays whole. With 85 cells and the last blank at index 78, the row takes 78
      // cells, the blank is dropped and 6 cells go on to the next row. Index 0 is not tried, as it
      // would make an empty row.
      for (std::size_t b = kColumns; b > 0; --b) {
        if (rest[b].character == ' ') {
          take = b;
          skip = b + 1;
          break;
        }
      }
    }
    AppendRow(body, rest.first(take), fill);
    rest = rest.subspan(std::min(skip, rest.size()));
  } while (!rest.empty());
}

}  // namespace

ImportedText ImportText(std::span<const std::uint8_t> bytes, std::uint8_t attribute, const std::filesystem::path& file,
                        Typography typography) {
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (const auto utf16 = Utf16Form(text)) {
    Fail(file, "the text is saved as " + std::string(*utf16) + ": save it as UTF-8 (or code page 437)");
  }
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  text = text.substr(0, text.find('\x1A'));
  ImportedText imported;
  const bool utf8 = ReadsAsUtf8(text, file, imported.warnings);
  if (text.ends_with('\n')) text.remove_suffix(1);
  if (text.empty()) Fail(file, "the text is empty");
  Cp437Lines cp437(file, typography);
  std::uint8_t current = attribute;
  std::int64_t number = 1;
  for (std::size_t start = 0; start <= text.size(); ++number) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    auto cells = LineCells(utf8 ? cp437.Line(line, number) : std::string(line), current, file, number, imported.warnings);
    if (cells.size() > kColumns) {
      imported.warnings.push_back(AtLine(file, number) + "the line is " + std::to_string(cells.size()) +
                                  " columns wide (tabs at every 8): it wraps at a word onto rows that start at "
                                  "column 1, without the line's margin");
    }
    AppendWrapped(imported.cells, std::move(cells), attribute);
    start = end + 1;
  }
  if (auto errors = cp437.TakeErrors(); !errors.empty()) throw PackError(std::move(errors));
  cp437.Warn(imported.warnings);
  return imported;
}

}  // namespace vesk::pack
