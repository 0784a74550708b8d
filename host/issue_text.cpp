/*
 * Turns the article index and article bodies into text for output streams. Both entry points that
 * take a machine load an index from it, and the typed number then passes through one shared check
 * that yields a zero-based record. From there a body is read and written one row at a time, while
 * the listing is built whole because its column widths depend on every record. A ProgramHalt
 * thrown on the way is caught in those entry points and becomes an empty result or an exit code.
 */
#include "host/issue_text.h"

#include <algorithm>
#include <vector>

#include "coloured_text/coloured_text.h"
#include "content/data_file.h"
#include "format/sections.h"
#include "platform/cell.h"
#include "platform/cp437.h"
#include "platform/printable.h"
#include "platform/program_halt.h"
#include "platform/whole_number.h"
#include "screen/display.h"

namespace vesk {
namespace {

// The sections of the main menu that show record n, by name.
std::string SectionsShowing(const ArticleIndex& index, std::int16_t n) {
  std::string names;
  for (const Section& section : kSections) {
    const bool shown = section.Lists() ? index.KindMatches(n, section.kind_word)
                                         : index.FindArticleByKind(section.kind_word) == n;
    if (!shown) continue;
    if (!names.empty()) names += ", ";
    names += section.name;
  }
  return names.empty() ? "-" : names;
}

// Code page 437 text padded with blanks to `width` characters (one byte each).
std::string Padded(std::string cp437, std::size_t width) {
  // The max keeps resize from cutting a text that is already wider than the column.
  cp437.resize(std::max(cp437.size(), width), ' ');
  return cp437;
}

void DropTrailingBlanks(std::string& line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
}

}  // namespace

std::string IssueListing(const ArticleIndex& index) {
  struct Line {
    std::string number, sections, title, author;
  };
  std::vector<Line> lines;
  std::size_t number_width = 0, sections_width = 0, title_width = 0;
  for (std::int16_t n = 0; n < index.ArticleCount(); ++n) {
    const ArticleRecord& record = index.Record(n);
    Line& line = lines.emplace_back(Line{std::to_string(n + 1), SectionsShowing(index, n), record.Title(),
                                         record.Author()});
    number_width = std::max(number_width, line.number.size());
    sections_width = std::max(sections_width, line.sections.size());
    title_width = std::max(title_width, line.title.size());
  }
  std::string out;
  for (const Line& line : lines) {
    // Numbers are aligned right: with 12 records the width is 2, so record 0 prints as " 1". The
    // subtraction cannot wrap, as number_width is the largest size among these lines.
    std::string text = std::string(number_width - line.number.size(), ' ') + line.number + "  " +
                       Padded(line.sections, sections_width) + "  " + Padded(line.title, title_width) + "  " +
                       line.author;
    DropTrailingBlanks(text);
    // Conversion comes last because padding counts bytes: a code page 437 character is one byte,
    // but may take several in UTF-8.
    out += Cp437ToUtf8(text) + "\n";
  }
  return out;
}

std::string RowText(std::span<const std::uint8_t, kRowBytes> row, TextForm form) {
  if (form == TextForm::Ansi) return ColouredRows(row, kReadColours);
  std::string out;
  for (int column = 0; column < kColumns; ++column) {
    const std::uint8_t ch = CellAt(row, column, 0).ch;
    // A zero cell becomes a blank, so a row's unused tail is dropped with its spaces.
    AppendUtf8(out, ch == 0 ? U' ' : Cp437ToUnicode(ch));
  }
  DropTrailingBlanks(out);
  return out + "\n";
}

void WriteArticle(Machine& machine, const ArticleRecord& record, TextForm form, std::ostream& out) {
  DataFile file(machine, "ReadArticle");
  // Whole rows only: a size of 400 gives 2 rows, and the last 80 bytes are not read.
  const std::int32_t rows = record.Size() / kRowBytes;
  if (rows <= 0) return;
  file.Seek(record.Offset());
  std::array<std::uint8_t, kRowBytes> row{};
  for (std::int32_t r = 0; r < rows; ++r) {
    file.Read(row);
    out << RowText(row, form);
  }
}

std::optional<std::int16_t> RecordNamed(std::string_view option, const std::string& typed, const ArticleIndex& index,
                                        std::string& error) {
  // Text that does not parse becomes 0, which the range check below refuses along with numbers too
  // large; "3" gives record 2.
  const int number = ParseWholeNumber<int>(typed).value_or(0);
  if (number >= 1 && number <= index.ArticleCount()) return static_cast<std::int16_t>(number - 1);
  error = std::string(option) + "=" + Printable(typed) + ": no such article (" +
          (index.ArticleCount() == 0 ? std::string("the issue has none")
                                     : "the issue's are 1 to " + std::to_string(index.ArticleCount()) +
                                           "; vesk --list names them") +
          ")";
  return std::nullopt;
}

std::optional<std::int16_t> ArticleToOpen(Machine& machine, const std::string& typed, std::string& error) {
  Display display(machine);
  ArticleIndex index(machine, display);
  try {
    index.LoadArticleIndex();
  } catch (const ProgramHalt&) {
    return std::nullopt;
  }
  return RecordNamed("--open", typed, index, error);
}

int PrintIssueText(Machine& machine, const TextRequest& request, std::ostream& out, std::ostream& err) {
  constexpr int kNoSuchArticle = 1;
  Display display(machine);
  // Declared outside the try so that the handler can still ask it whether the data file was
  // missing.
  ArticleIndex index(machine, display);
  try {
    index.LoadArticleIndex();
    if (request.list) {
      out << IssueListing(index);
      return 0;
    }
    std::string error;
    const auto record = RecordNamed("--read", request.read, index, error);
    if (!record) {
      err << "vesk: " << error << "\n";
      return kNoSuchArticle;
    }
    WriteArticle(machine, index.Record(*record), request.form, out);
  } catch (const ProgramHalt& halt) {
    // Rows written before the halt are pushed out first, so the error line follows them where both
    // streams share a terminal.
    out << std::flush;
    err << "vesk: " << (index.DataFileMissing() ? std::string(ArticleIndex::kMissingMessage) : halt.closing_line)
        << "\n";
    return index.DataFileMissing() ? kNoSuchArticle : halt.exit_code;
  }
  return 0;
}

}  // namespace vesk
