/*
 * Turns the text form of a screen into character and attribute byte pairs, 160 bytes a row. One
 * loop over the lines switches between reading keywords and reading the rows of a layer, with
 * `layer` and `row` holding the state. The screen statement must come first, since it sizes the
 * cells that the layers then overwrite in place.
 */
#include "tools/screenc/screen_source.h"

#include <sstream>

#include "platform/cp437.h"

namespace vesk {
namespace {

enum class Layer { None, Chars, Foreground, Background };

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

// On failure `out` may already be partly filled.
bool ParseScreenSource(std::string_view text, ScreenSource& out, std::string& error) {
  std::istringstream in{std::string(text)};
  std::string line;
  int number = 0;
  Layer layer = Layer::None;
  int row = 0;
  auto fail = [&](const std::string& what) {
    error = "line " + std::to_string(number) + ": " + what;
    return false;
  };
  while (std::getline(in, line)) {
    ++number;
    // With CR LF line ends, the CR left by getline would be refused as a colour digit.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Inside a layer each line is a row, even an empty one or one starting with '#'; keywords are
    // read again once the rows are full.
    if (layer == Layer::None || row >= out.rows) {
      if (line.empty() || line[0] == '#') continue;
      std::istringstream words(line);
      std::string word;
      words >> word;
      if (word == "screen") {
        std::string size;
        words >> out.name >> size;
        if (size != "80x24" && size != "80x25") return fail("size must be 80x24 or 80x25");
        out.rows = size == "80x24" ? 24 : 25;
        out.cells.assign(static_cast<std::size_t>(out.rows) * 160, 0);
        // Colour positions skipped below keep these preset values.
        for (std::size_t i = 0; i < out.cells.size(); i += 2) {
          out.cells[i] = ' ';
          out.cells[i + 1] = 0x07;
        }
        continue;
      }
      if (out.rows == 0) return fail("expected 'screen NAME 80xROWS' first");
      if (word == "chars") layer = Layer::Chars;
      else if (word == "foreground") layer = Layer::Foreground;
      else if (word == "background") layer = Layer::Background;
      else return fail("expected chars, foreground or background, found '" + word + "'");
      row = 0;
      continue;
    }
    std::uint8_t* cells = &out.cells[static_cast<std::size_t>(row) * 160];
    if (layer == Layer::Chars) {
      // Converted before measuring, because the limit counts columns and a UTF-8 character can
      // take several bytes.
      const std::string cp437 = Utf8ToCp437(line);
      if (cp437.size() > 80) return fail("more than 80 characters");
      for (std::size_t c = 0; c < cp437.size(); ++c) cells[c * 2] = static_cast<std::uint8_t>(cp437[c]);
    } else {
      if (line.size() > 80) return fail("more than 80 colour digits");
      for (std::size_t c = 0; c < line.size(); ++c) {
        if (line[c] == '.' || line[c] == ' ') continue;
        const int digit = HexDigit(line[c]);
        if (digit < 0) return fail(std::string("not a hex digit: '") + line[c] + "'");
        std::uint8_t& attr = cells[c * 2 + 1];
        // Each layer replaces only its own half: 0x07 with foreground E becomes 0x0E, then
        // background 1 makes it 0x1E.
        attr = layer == Layer::Foreground ? static_cast<std::uint8_t>((attr & 0xF0) | digit)
                                          : static_cast<std::uint8_t>((attr & 0x0F) | digit << 4);
      }
    }
    ++row;
  }
  if (out.rows == 0) return fail("no screen in the file");
  // Only the end of the text can leave a layer short, as a keyword met earlier is taken as a row.
  if (layer != Layer::None && row < out.rows) return fail("the last layer has fewer rows than the screen");
  return true;
}

}  // namespace vesk
