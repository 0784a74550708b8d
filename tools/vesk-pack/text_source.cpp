#include "tools/vesk-pack/text_source.h"

#include <string>
#include <string_view>

#include "format/pipe_codes.h"
#include "platform/cp437.h"
#include "platform/types.h"
#include "tools/vesk-pack/pack_error.h"

namespace vesk::pack {
namespace {

struct Cell {
  std::uint8_t character;
  std::uint8_t attribute;
};

constexpr int kTabStop = 8;

bool IsUtf8(std::string_view text) {
  while (!text.empty()) {
    const std::string_view before = text;
    const auto c = DecodeUtf8(text);
    if (c == U'\uFFFD' && before.substr(0, 3) != "\xEF\xBF\xBD") return false;
  }
  return true;
}

// The line as code page 437 bytes.
std::string LineToCp437(std::string_view line, bool utf8, const std::filesystem::path& file, std::int64_t number) {
  if (!utf8) return std::string(line);
  std::string out;
  while (auto c = DecodeUtf8(line)) {
    const auto b = UnicodeToCp437(*c);
    if (!b) {
      char hex[16];
      std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(*c));
      FailAtLine(file, number, std::string("character ") + hex + " has no code page 437 form");
    }
    out += static_cast<char>(*b);
  }
  return out;
}

// The line's visible cells: pipe codes taken out, tabs to the next stop.
std::vector<Cell> LineCells(std::string_view line, std::uint8_t& attribute) {
  std::vector<Cell> cells;
  for (std::size_t i = 0; i < line.size();) {
    if (line[i] == '|') {
      attribute = PipeCodeValue(line.substr(i + 1, 2));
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
  do {
    std::size_t take = rest.size();
    std::size_t skip = take;
    if (rest.size() > kColumns) {
      take = skip = kColumns;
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

std::vector<std::uint8_t> ImportText(std::span<const std::uint8_t> bytes, std::uint8_t attribute,
                                     const std::filesystem::path& file) {
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  text = text.substr(0, text.find('\x1A'));
  const bool utf8 = IsUtf8(text);
  if (text.ends_with('\n')) text.remove_suffix(1);
  if (text.empty()) Fail(file, "the text is empty");
  std::vector<std::uint8_t> body;
  std::uint8_t current = attribute;
  std::int64_t number = 1;
  for (std::size_t start = 0; start <= text.size(); ++number) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    AppendWrapped(body, LineCells(LineToCp437(line, utf8, file, number), current), attribute);
    start = end + 1;
  }
  return body;
}

}  // namespace vesk::pack
