#include "coloured_text/coloured_text.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/types.h"

namespace vesk {
namespace {

// Two rows: a run of two bright cells, a blinking ESC, a NUL and a line
// drawing character, then grey blanks; the second row grey blanks only.
std::vector<std::uint8_t> TwoRows() {
  std::vector<std::uint8_t> cells;
  const std::vector<std::pair<std::uint8_t, std::uint8_t>> first = {
      {'a', 0x1E}, {'b', 0x1E}, {0x1B, 0x9C}, {0x00, 0x07}, {0xC9, 0x07}};
  for (const auto& [ch, attr] : first) cells.insert(cells.end(), {ch, attr});
  while (cells.size() < 2 * kRowBytes) cells.insert(cells.end(), {' ', 0x07});
  return cells;
}

TEST(ColouredText, EachFormWritesRunsCharactersAndRowEnds) {
  const std::string blanks75(75, ' '), blanks80(80, ' ');
  struct Case {
    const char* name;
    const AttributeForm& form;
    std::string first_row, second_row;
  };
  // Attribute 0x1E is bright yellow on blue, and 0x9C is blinking bright red on blue. The five
  // written cells and 75 blanks fill the 80 columns. The export form writes only what changes, so
  // its second row, still grey on black, needs no sequence; the other forms state the colour again
  // on each row.
  const Case cases[] = {
      {"export", kExportColours,
       "\x1b[1;33m\x1b[44m" "ab" "\x1b[1;31m" "\x11" "\x1b[0;37m\x1b[40m" + std::string(1, '\0') + "\xC9" + blanks75,
       blanks80},
      {"read", kReadColours,
       "\x1b[0;93;44m" "ab" "\x1b[0;91;44;5m" "\u2190" "\x1b[0;37;40m" " \u2554" + blanks75 + "\x1b[0m\n",
       "\x1b[0;37;40m" + blanks80 + "\x1b[0m\n"},
      {"dump", kDumpColours,
       "\x1b[0;33;44;1m" "ab" "\x1b[0;31;44;1;5m" " " "\x1b[0;37;40m" " \xC9" + blanks75 + "\x1b[0m\r\n",
       "\x1b[0;37;40m" + blanks80 + "\x1b[0m\r\n"},
      {"preview", kPreviewColours,
       "\x1b[0;1;33;44m" "ab" "\x1b[0;1;5;31;44m" "\u2190" "\x1b[0;37;40m" " \u2554" + blanks75 + "\x1b[0m\n",
       "\x1b[0;37;40m" + blanks80 + "\x1b[0m\n"},
      {"pack", kPackColours,
       "\x1b[0;1;33;44m" "ab" "\x1b[0;1;5;31;44m" " " "\x1b[0;37;40m" " \xC9" + blanks75,
       "\x1b[0;37;40m" + blanks80},
  };
  const std::vector<std::uint8_t> cells = TwoRows();
  for (const Case& c : cases) {
    EXPECT_EQ(ColouredRows(cells, c.form), c.first_row + c.second_row) << c.name;
  }
}

TEST(ColouredText, ThePenInForceCarriesOverCallsAndAPartRowIsNoRow) {
  const std::vector<std::uint8_t> cell = {'x', 0x1E};
  std::optional<Attribute> pen;
  EXPECT_EQ(ColouredCells(cell, kDumpColours, pen), "\x1b[0;33;44;1mx");
  // The pen already holds 0x1E, so only the character is written.
  EXPECT_EQ(ColouredCells(cell, kDumpColours, pen), "x");
  // One cell is 2 bytes, short of a full row, and yields nothing.
  EXPECT_EQ(ColouredRows(cell, kDumpColours), "");
}

}  // namespace
}  // namespace vesk
