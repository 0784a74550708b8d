// The sources vesk-pack reads: text with pipe codes, ANSI art with SAUCE, and
// fonts in their four forms.
#include <gtest/gtest.h>

#include <span>

#include "platform/builtin_font.h"
#include "platform/cp437.h"
#include "tests/support/screen_cells.h"
#include "tools/vesk-pack/ansi_source.h"
#include "tools/vesk-pack/font_source.h"
#include "tools/vesk-pack/pack_error.h"
#include "tools/vesk-pack/text_source.h"

namespace vesk::pack {
namespace {

// The literals passed here are cut at their first NUL, because a string_view made from one
// measures it that way. A source that holds a NUL has to come in as a std::string of explicit
// length.
std::vector<std::uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

// Row r (from 0) as characters, trailing blanks cut.
std::string RowText(const std::vector<std::uint8_t>& cells, std::size_t r) {
  // CellText counts columns and rows from 1, hence the + 1 on a row that the tests count from 0.
  std::string line = testing::CellText(cells, 1, static_cast<int>(r) + 1, kColumns);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}
// The attribute at row r, column c (both from 0).
std::uint8_t Attr(const std::vector<std::uint8_t>& cells, std::size_t r, int c) {
  // The order swaps here: the tests give row then column from 0, and CellAttr takes column then
  // row from 1.
  return testing::CellAttr(cells, c + 1, static_cast<int>(r) + 1);
}

// Runs the action and gives back the PackError's message. If nothing is thrown, the fixed text "no
// error" makes the caller's comparison fail readably. An exception of another type passes through
// and fails the test.
std::string ErrorOf(auto&& action) {
  try {
    action();
  } catch (const PackError& e) {
    return e.what();
  }
  return "no error";
}

TEST(TextSource, PipeCodesColourWhatFollowsAndCarryOverLines) {
  // The 3 is the default attribute, which holds until the first pipe code. The codes themselves
  // take no cells, so the first row shows three characters.
  const auto cells = ImportText(Bytes("a|14b|1Fc\nd\n"), 3, "t.txt").cells;
  // A row is 80 cells of two bytes, character then attribute. The final newline ends row "d" and
  // opens no third row.
  ASSERT_EQ(cells.size(), 2u * 160);
  EXPECT_EQ(RowText(cells, 0), "abc");
  EXPECT_EQ(Attr(cells, 0, 0), 3);
  EXPECT_EQ(Attr(cells, 0, 1), 14);
  EXPECT_EQ(Attr(cells, 0, 2), 0) << "1F is not a decimal number: the program's rule gives 0";
  EXPECT_EQ(Attr(cells, 1, 0), 0) << "the attribute carries over";
  EXPECT_EQ(Attr(cells, 0, 79), 3) << "the fill keeps the default attribute";
}

TEST(TextSource, WrapsAtTheLastBlankThatFitsAndCutsWordsLongerThanARow) {
  // Each source line and the rows it must become. 75 x's and " yyyy" make exactly 80, so "zz"
  // moves down and the blank between is dropped. With 80 x's and " y" the blank falls at column 81
  // and vanishes too. The "|15" case is 83 bytes but only 80 visible characters, so it must not
  // wrap: width is counted without the codes.
  struct Case {
    std::string line;
    std::vector<std::string> rows;
  } cases[] = {
      {std::string(80, 'x'), {std::string(80, 'x')}},
      {std::string(75, 'x') + " yyyy zz", {std::string(75, 'x') + " yyyy", "zz"}},
      {std::string(80, 'x') + " y", {std::string(80, 'x'), "y"}},
      {std::string(85, 'x'), {std::string(80, 'x'), "xxxxx"}},
      {"|15" + std::string(77, 'x') + " ab", {std::string(77, 'x') + " ab"}},
  };
  for (const auto& c : cases) {
    const auto cells = ImportText(Bytes(c.line), 7, "t.txt").cells;
    // This must stop the test on a mismatch, since the loop below reads each expected row out of
    // the cells.
    ASSERT_EQ(cells.size(), c.rows.size() * 160) << c.line;
    for (std::size_t r = 0; r < c.rows.size(); ++r) EXPECT_EQ(RowText(cells, r), c.rows[r]) << c.line;
  }
}

TEST(TextSource, ReadsUtf8AsUnicodeAndOtherBytesAsCodePage437) {
  // C3 A9 is e acute, 82h in code page 437, and E2 95 94 is the double corner, C9h. The CR of the
  // line end leaves no character in the row.
  EXPECT_EQ(RowText(ImportText(Bytes("caf\xC3\xA9 \xE2\x95\x94\r\n"), 7, "t.txt").cells, 0), "caf\x82 \xC9");
  // 82h and C9h do not form valid UTF-8 here, so they stand for themselves. 1Ah ends the text, and
  // "trailer" is not drawn.
  EXPECT_EQ(RowText(ImportText(Bytes("caf\x82 \xC9\x1Atrailer"), 7, "t.txt").cells, 0), "caf\x82 \xC9");
  // Tab stops are 8 apart: from column 1 (from 0) the tab fills seven cells and b lands in column
  // 8.
  EXPECT_EQ(RowText(ImportText(Bytes("a\tb"), 7, "t.txt").cells, 0), "a       b");
  // Lines and columns in messages count from 1, and columns count characters: "no " takes three,
  // so the euro sign is the fourth.
  EXPECT_EQ(ErrorOf([] { ImportText(Bytes("ok\nno \xE2\x82\xAC here"), 7, "t.txt"); }),
            "t.txt: line 2, column 4: character U+20AC (\xE2\x82\xAC) has no code page 437 form: write it out in words "
            "or letters (EUR for \xE2\x82\xAC), or draw it with the characters code page 437 has");
  // Typography code page 437 lacks is written as its look-alike; what it has, as itself.
  EXPECT_EQ(RowText(ImportText(Bytes("\xE2\x80\x9CIt\xE2\x80\x99s\xE2\x80\x9D \xE2\x80\x94 \xC2\xAB"
                                     "a\xC2\xBB\xE2\x80\xA6 2\xC3\x97" "3"),
                               7, "t.txt")
                        .cells,
                    0),
            "\"It's\" - \xAE" "a\xAF... 2x3");
  EXPECT_EQ(ErrorOf([] { ImportText(Bytes(""), 7, "t.txt"); }), "t.txt: the text is empty");
}

// One ANSI source, the cell it must leave at row, column and the picture's height.
struct AnsiCase {
  const char* name;
  std::string ansi;
  // Both from 0, whereas the sequences count from 1: ESC[3;10H is row 2, column 9 here.
  int row, column;
  // The attribute holds the foreground in its low four bits and the background above it. Bit 7 is
  // blink, or a bright background under iCE colour.
  std::uint8_t character, attribute;
  std::size_t rows;
};

// An ASSERT in a helper returns only from the helper: after a wrong height the remaining cases are
// skipped, but the calling test goes on with its own checks.
void ExpectCells(std::span<const AnsiCase> cases) {
  for (const auto& c : cases) {
    const auto picture = ImportAnsi(Bytes(c.ansi), "a.ans");
    // Checked before the cell is read, as a picture shorter than expected would put the indexes
    // below out of range.
    ASSERT_EQ(picture.cells.size(), c.rows * 160) << c.name;
    // The stride is 160 bytes whatever width the SAUCE record gives. Row 1, column 5 is at 1 * 160
    // + 5 * 2 = 170, its attribute at 171.
    EXPECT_EQ(picture.cells[c.row * 160 + c.column * 2], c.character) << c.name;
    EXPECT_EQ(picture.cells[c.row * 160 + c.column * 2 + 1], c.attribute) << c.name;
  }
}

// A SAUCE record (without the 1Ah before it) of an ANSi picture `columns` wide.
std::string SauceRecord(int columns, std::uint8_t flags = 0) {
  // Exports one row of blanks just to get a well-formed record, which is the last 128 bytes of the
  // file. Fields not patched below stay as ExportAnsi wrote them.
  const auto exported = ExportAnsi(std::vector<std::uint8_t>(160, 0x20), "t", "a");
  std::string record(exported.end() - 128, exported.end());
  // The width is a 16-bit number, low byte first: 160 goes in as A0 00.
  record[96] = static_cast<char>(columns & 0xFF);
  record[97] = static_cast<char>(columns >> 8);
  record[105] = static_cast<char>(flags);  // TFlags, bit 0 iCE colour
  return record;
}

TEST(AnsiSource, DrawsTheSequencesThatArtUses) {
  // SGR and VGA number colours differently: 31 is red, VGA 4, and 44 is blue, VGA 1, so bold red
  // on blue is 4 + 8 + 10h = 1Ch. Height follows what is drawn, not where the cursor went: "up and
  // back" reaches row 2 but draws in row 1, giving two rows. In "erase line" the cursor goes from
  // column 6 back to 3, so column 4 is blanked in the current colours.
  const AnsiCase cases[] = {
      {"plain", "AB", 0, 1, 'B', 0x07, 1},
      {"bold red on blue", "\x1b[1;31;44mX", 0, 0, 'X', 0x1C, 1},
      {"blink", "\x1b[5;32mX", 0, 0, 'X', 0x82, 1},
      {"reset", "\x1b[1;33m\x1b[0mX", 0, 0, 'X', 0x07, 1},
      {"bright foreground 9x", "\x1b[94mX", 0, 0, 'X', 0x09, 1},
      {"position", "\x1b[3;10HX", 2, 9, 'X', 0x07, 3},
      {"position defaults", "\x1b[2;5H\x1b[HX", 0, 0, 'X', 0x07, 1},
      {"forward and down", "\x1b[5C\x1b[2BX", 2, 5, 'X', 0x07, 3},
      {"up and back", "\n\n\x1b[1A\x1b[1DX", 1, 0, 'X', 0x07, 2},
      {"save and restore", "A\x1b[s\x1b[5;5HB\x1b[uC", 0, 1, 'C', 0x07, 5},
      {"wrap after column 80", std::string(80, '.') + "W", 1, 0, 'W', 0x07, 2},
      {"tab", "\tT", 0, 8, 'T', 0x07, 1},
      {"CR moves nothing", "abc\rX", 0, 3, 'X', 0x07, 1},
      {"erase line", "abcdef\x1b[3D\x1b[44m\x1b[K", 0, 4, ' ', 0x17, 1},
      {"clear screen", "abc\x1b[2JX", 0, 0, 'X', 0x07, 1},
      {"private mode passed over", "\x1b[?7hX", 0, 0, 'X', 0x07, 1},
      {"end of file", "X\x1aY", 0, 1, ' ', 0x07, 1},
      {"control glyphs", "\x01\x7f", 0, 1, 0x7F, 0x07, 1},
  };
  ExpectCells(cases);
}

// The rules real art packs depend on, each in the few bytes they use it with,
// as ANSI.SYS lays them out on a VGA.
TEST(AnsiSource, FollowsAnsiSysWhereRealArtDependsOnIt) {
  // The cursor wraps as soon as column 80 is filled, so a CR LF after a full row moves on from row
  // 1 to row 2 and leaves row 1 blank. Colours take the nearest by distance: grey 100 lies 15 from
  // dark grey (85) but 70 from light grey (170), so it becomes 8 with iCE and 7 without, where
  // backgrounds have only 8 colours. "A\x1b" "B" is split because the hex escape would otherwise
  // take in the B.
  const AnsiCase cases[] = {
      {"ESC without [ dropped", "A\x1b" "B", 0, 1, 'B', 0x07, 1},
      {"ESC before a sequence", "\x1b\x1b[31mX", 0, 0, 'X', 0x04, 1},
      {"TAB to the next multiple of 8", "abc\tX", 0, 8, 'X', 0x07, 1},
      {"TABs after CR LF", "a\r\n\t\t\tX", 1, 24, 'X', 0x07, 2},
      {"TAB past column 80 wraps", std::string(75, '.') + "\tX", 1, 0, 'X', 0x07, 2},
      {"ten TABs wrap to the next row", "\t\t\t\t\t\t\t\t\t\tX", 1, 0, 'X', 0x07, 2},
      {"full row then CR LF leaves a blank row", std::string(80, '.') + "\r\nX", 2, 0, 'X', 0x07, 3},
      {"blank row stays blank", std::string(80, '.') + "\r\nX", 1, 0, ' ', 0x07, 3},
      {"ESC[nC stops at column 80", "\x1b[100CX", 0, 79, 'X', 0x07, 1},
      {"lone CR after a run past column 80", std::string(85, '.') + "\rX", 1, 5, 'X', 0x07, 2},
      {"CR right after the wrap at column 80", std::string(80, '.') + "\rX", 1, 0, 'X', 0x07, 2},
      {"24-bit foreground", "\x1b[1;255;85;85tX", 0, 0, 'X', 0x0C, 1},
      {"24-bit foreground, nearest", "\x1b[1;190;90;20tX", 0, 0, 'X', 0x06, 1},
      {"24-bit background", "\x1b[0;0;0;170tX", 0, 0, 'X', 0x17, 1},
      {"24-bit background of 8 without iCE", "\x1b[0;100;100;100tX", 0, 0, 'X', 0x77, 1},
      {"24-bit background of 16 with iCE", std::string("\x1b[0;100;100;100tX").append(SauceRecord(80, 1)), 0, 0, 'X', 0x87, 1},
      {"SAUCE without 1Ah", std::string("X").append(SauceRecord(80)), 0, 0, 'X', 0x07, 1},
      {"SAUCE width 160 wraps at 160", std::string(160, '.') + "W" + SauceRecord(160), 1, 0, 'W', 0x07, 2},
      {"SAUCE width 160 keeps 80 columns", std::string(79, '.') + "WZ" + SauceRecord(160), 0, 79, 'W', 0x07, 1},
      {"SAUCE width 40 wraps at 40", std::string(40, '.') + "W" + SauceRecord(40), 1, 0, 'W', 0x07, 2},
      {"SAUCE width 40 leaves the rest blank", std::string(40, '.') + "W" + SauceRecord(40), 0, 50, ' ', 0x07, 2},
  };
  ExpectCells(cases);
  // The width used for layout is reported as the record gave it, although the cells keep 80
  // columns.
  EXPECT_EQ(ImportAnsi(Bytes(std::string("x").append(SauceRecord(160))), "a.ans").laid_out_columns, 160);
  // A width of 0 in the record means none was given, and the layout falls back to 80.
  EXPECT_EQ(ImportAnsi(Bytes(std::string("x").append(SauceRecord(0))), "a.ans").laid_out_columns, 80);
}

// Modern editors' 256-colour and 24-bit SGR forms, semicolon and colon: each is
// read whole and takes the nearest of the 16 colours; none of its fields is read
// as an SGR of its own (the 5 of 38;5 is no blink, the 1 of 38;2;1 no bold).
TEST(AnsiSource, ExtendedColoursTakeTheNearestOfThe16) {
  // Appended straight after the art, without a 1Ah; the flag 1 turns on iCE colour.
  const std::string ice = SauceRecord(80, 1);
  // Cube index 214 is 16 + 5 * 36 + 3 * 6, levels 5, 3, 0, or 255, 175, 0; that is nearer yellow
  // than brown only because level 3 is 175, not an even 153. Grey 244 is 8 + 12 * 10 = 128, which
  // lies 42 from light grey and 43 from dark grey, so it gives 7.
  const AnsiCase cases[] = {
      {"256: cube red", "\x1b[38;5;196mX", 0, 0, 'X', 0x04, 1},
      {"256: after bold, no blink", "\x1b[1;38;5;196mX", 0, 0, 'X', 0x04, 1},
      {"256: cube orange on its levels", "\x1b[38;5;214mX", 0, 0, 'X', 0x0E, 1},
      {"256: dark grey of the 24", "\x1b[38;5;240mX", 0, 0, 'X', 0x08, 1},
      {"256: light grey of the 24", "\x1b[31;38;5;244mX", 0, 0, 'X', 0x07, 1},
      {"256: white of the 24", "\x1b[38;5;255mX", 0, 0, 'X', 0x0F, 1},
      {"256: 3 is SGR 33's brown", "\x1b[38;5;3mX", 0, 0, 'X', 0x06, 1},
      {"256: 12 is SGR 94's light blue", "\x1b[38;5;12mX", 0, 0, 'X', 0x09, 1},
      {"256: background blue, no blink", "\x1b[48;5;21mX", 0, 0, 'X', 0x17, 1},
      {"256: bright background of 8", "\x1b[48;5;12mX", 0, 0, 'X', 0x17, 1},
      {"256: bright background with iCE", "\x1b[48;5;12mX" + ice, 0, 0, 'X', 0x97, 1},
      {"24-bit foreground", "\x1b[38;2;255;85;85mX", 0, 0, 'X', 0x0C, 1},
      {"24-bit fields 1 and 5 are colour", "\x1b[38;2;1;5;170mX", 0, 0, 'X', 0x01, 1},
      {"24-bit background of 8", "\x1b[48;2;100;100;100mX", 0, 0, 'X', 0x77, 1},
      {"24-bit background of 16 with iCE", "\x1b[48;2;100;100;100mX" + ice, 0, 0, 'X', 0x87, 1},
      {"24-bit past 255 as 255", "\x1b[38;2;999;0;0mX", 0, 0, 'X', 0x04, 1},
      {"colon 256", "\x1b[38:5:196mX", 0, 0, 'X', 0x04, 1},
      {"colon 256 background", "\x1b[48:5:21mX", 0, 0, 'X', 0x17, 1},
      {"colon 24-bit, empty colour space", "\x1b[38:2::255:85:85mX", 0, 0, 'X', 0x0C, 1},
      {"colon 24-bit, colour space 0", "\x1b[38:2:0:255:85:85mX", 0, 0, 'X', 0x0C, 1},
      {"colon 24-bit without colour space", "\x1b[38:2:255:85:85mX", 0, 0, 'X', 0x0C, 1},
      {"colon 24-bit background", "\x1b[48:2::0:0:170mX", 0, 0, 'X', 0x17, 1},
      {"SGRs after the form count", "\x1b[38;5;196;5;44mX", 0, 0, 'X', 0x94, 1},
      {"SGRs after the colon form count", "\x1b[38:2::0:0:170;41mX", 0, 0, 'X', 0x41, 1},
      {"bold leaves it as it is", "\x1b[38;5;196;1mX", 0, 0, 'X', 0x04, 1},
      {"SGR 31 after it takes bold again", "\x1b[1;38;5;21;31mX", 0, 0, 'X', 0x0C, 1},
      {"reverse", "\x1b[38;5;9;7mX", 0, 0, 'X', 0x40, 1},
      {"underline colour passed over", "\x1b[58;5;5mX", 0, 0, 'X', 0x07, 1},
      {"colon underline colour passed over", "\x1b[58:2::1:5:5mX", 0, 0, 'X', 0x07, 1},
      {"cut short: 38;5", "\x1b[38;5mX", 0, 0, 'X', 0x07, 1},
      {"cut short: 48;2;1;5", "\x1b[48;2;1;5mX", 0, 0, 'X', 0x07, 1},
      {"cut short: 38 alone", "\x1b[1;38mX", 0, 0, 'X', 0x0F, 1},
      {"cut short: colon 38:5", "\x1b[38:5mX", 0, 0, 'X', 0x07, 1},
      {"cut short: colon 38:2:1:5", "\x1b[38:2:1:5mX", 0, 0, 'X', 0x07, 1},
      {"index past 255", "\x1b[38;5;256mX", 0, 0, 'X', 0x07, 1},
      {"unknown kind takes the rest", "\x1b[38;7;5;1mX", 0, 0, 'X', 0x07, 1},
      {"colon unknown kind alone", "\x1b[38:7:5;1mX", 0, 0, 'X', 0x0F, 1},
      {"colons elsewhere move nothing", "\x1b[2:9HX", 1, 0, 'X', 0x07, 2},
  };
  // Bold and an extended colour are kept apart: bold does not brighten it, yet a later SGR 31
  // takes up the bold still in force and gives 0Ch. Reverse puts light red (0Ch) in the
  // background, where without iCE only 4 is left: 40h. An unknown kind with semicolons swallows
  // the rest of the sequence, since its length can't be known; with colons it ends at the next
  // semicolon, so the 1 after it still sets bold.
  ExpectCells(cases);
}

// A picture whose lone CRs stand after runs past column 80, as in real art packs:
// it lays out as tall as its SAUCE record says, without a height warning.
// (tests/tools/ansilove_agreement_test.py holds it to ansilove's drawing, cell by cell.)
TEST(AnsiSource, LoneCrsKeepThePictureAsTallAsItsSauceSays) {
  const std::filesystem::path file = VESK_ANSI_FIXTURE_DIR "/lone_cr.ans";
  const auto picture = ImportAnsi(ReadInputFile(file, kSourceLimit), file);
  // The record is optional and is dereferenced on the next line, so the test must stop here if
  // there is none.
  ASSERT_TRUE(picture.sauce);
  EXPECT_EQ(picture.sauce->rows, 4);
  EXPECT_EQ(picture.cells.size(), 4u * 160);
  EXPECT_EQ(picture.warnings, std::vector<std::string>{});
  // The row is full, 30 + 1 + 49 = 80, and 0Eh in it is drawn as a glyph rather than obeyed as a
  // control.
  EXPECT_EQ(RowText(picture.cells, 1), std::string(30, '.') + "\x0e" + std::string(49, '.'));
  EXPECT_EQ(RowText(picture.cells, 2), "end");
}

TEST(AnsiSource, BrightBackgroundsNeedICEColour) {
  const std::string art = "\x1b[104mX";
  // cells[1] is the first cell's attribute. Without iCE the light blue background drops to plain
  // blue and does not turn into blink, which would give 97h.
  EXPECT_EQ(ImportAnsi(Bytes(art), "a.ans").cells[1], 0x17);
  EXPECT_EQ(ImportAnsi(Bytes(art + '\x1a' + SauceRecord(80, 1)), "a.ans").cells[1], 0x97);
}

TEST(AnsiSource, BadSequencesNameTheirByte) {
  // The offset, from 0, is that of the ESC that opens the sequence, not the point where the file
  // ends.
  EXPECT_EQ(ErrorOf([] { ImportAnsi(Bytes("abc\x1b[12"), "a.ans"); }),
            "a.ans: byte 3: escape sequence cut off at the end of the file");
  EXPECT_EQ(ErrorOf([] { ImportAnsi(Bytes("\x1b[20000BX"), "a.ans"); }), "a.ans: byte 0: the picture runs past row 10000");
}

// The writer's one rule with the dumps': NUL and the bytes a reader acts on go out
// as blanks, so the row keeps its width in every reader.
TEST(AnsiSource, ExportWritesNulAndSteeringBytesAsBlanks) {
  // The length 8 is needed: without it the string would end at the NUL, after "A".
  const std::string row("A\0\t\n\r\x1a\x1bZ", 8);
  std::vector<std::uint8_t> cells(160, 0);
  for (std::size_t i = 0; i < cells.size(); i += 2) cells[i + 1] = 0x07;
  for (std::size_t i = 0; i < row.size(); ++i) cells[i * 2] = static_cast<std::uint8_t>(row[i]);
  const auto ansi = ExportAnsi(cells, "t", "a");
  const std::string text(ansi.begin(), ansi.end());
  // Six blanks stand for the six bytes between. They run on unbroken because the attribute is 07h
  // throughout, so no colour sequence comes in between.
  EXPECT_NE(text.find("A      Z"), std::string::npos);
  // Read back as well: a raw 1Ah would have ended the picture before Z, and a raw tab or LF would
  // have moved it.
  const auto back = ImportAnsi(ansi, "x.ans");
  EXPECT_EQ(back.cells[7 * 2], 'Z') << "Z stays in column 8";
}

TEST(AnsiSource, ExportedCellsComeBackTheSameWithTheirSauce) {
  std::vector<std::uint8_t> cells;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 80; ++c) {
      // Blanks in 07h at the end of a row look the same as cells never written, so the row must
      // come back filled whether or not the writer puts them out.
      const bool blank_tail = r == 1 && c > 10;
      // Characters stay within B0h to D7h, clear of the control bytes that the writer turns into
      // blanks.
      cells.push_back(static_cast<std::uint8_t>(blank_tail ? ' ' : 0xB0 + (r * 80 + c) % 40));
      // The product wraps at 256, so neighbouring cells differ in colour. Cell 4 gets 148 = 94h,
      // which shows that bit 7 survives the round trip.
      cells.push_back(static_cast<std::uint8_t>(blank_tail ? 0x07 : (r * 80 + c) * 37));
    }
  }
  // Row 3 has content again, so it must still land in its own place after the empty one.
  for (int c = 0; c < 80; ++c) {  // an empty row
    cells[2 * 160 + c * 2] = ' ';
    cells[2 * 160 + c * 2 + 1] = 0x07;
  }
  const auto ansi = ExportAnsi(cells, "The Title", "Someone");
  const auto back = ImportAnsi(ansi, "x.ans");
  EXPECT_EQ(back.cells, cells);
  ASSERT_TRUE(back.sauce);
  EXPECT_EQ(back.sauce->title, "The Title");
  EXPECT_EQ(back.sauce->author, "Someone");
}

// A PSF1 font of 256 glyphs whose Unicode table puts glyph g at `unicode(g)`.
std::vector<std::uint8_t> Psf1(auto unicode) {
  // The PSF1 magic, the mode that says a Unicode table follows, and the glyph height.
  std::vector<std::uint8_t> f = {0x36, 0x04, 0x02, 16};
  // All 16 rows of glyph g hold the value g, so any one byte of an imported font tells which glyph
  // it came from.
  for (int g = 0; g < 256; ++g) f.insert(f.end(), 16, static_cast<std::uint8_t>(g));
  for (int g = 0; g < 256; ++g) {
    // Code points are 16 bits, low byte first; a larger one would lose its upper bits here.
    for (char32_t u : unicode(g)) f.insert(f.end(), {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8)});
    // FFFFh closes each glyph's list, even an empty one. The table has no glyph numbers, so a list
    // left out would shift those after it.
    f.insert(f.end(), {0xFF, 0xFF});
  }
  return f;
}

TEST(FontSource, APsf1UnicodeTablePutsGlyphsInCodePage437Order) {
  // Glyph g claims the code point that code page 437 shows at 255 - g.
  const auto font = ImportFont(Psf1([](int g) {
                                 // The order is reversed on purpose: were the table ignored,
                                 // position C9h would hold C9h instead of 255 - C9h = 36h.
                                 return std::vector<char32_t>{Cp437ToUnicode(static_cast<std::uint8_t>(255 - g))};
                               }),
                               "f.psf");
  EXPECT_EQ(font.glyphs[0xC9 * 16], 255 - 0xC9) << "the double box corner comes from its own glyph";
  EXPECT_EQ(font.glyphs['A' * 16], 255 - 'A');
  EXPECT_EQ(font.borrowed, 0);
}

TEST(FontSource, CharactersAFontLacksComeFromTheBuiltInSet) {
  const auto font = ImportFont(Psf1([](int g) { return g < 128 ? std::vector<char32_t>{char32_t(g)} : std::vector<char32_t>{}; }),
                               "f.psf");
  EXPECT_EQ(font.glyphs['A' * 16], 'A');
  EXPECT_TRUE(std::equal(font.glyphs.begin() + 0xC9 * 16, font.glyphs.begin() + 0xCA * 16, BuiltinFont().begin() + 0xC9 * 16));
  // 1 to 31 and 7Fh show glyphs (smileys, arrows), not ASCII controls, so they are missing too.
  EXPECT_EQ(font.borrowed, 128 + 32);
}

TEST(FontSource, Psf2ExportedAndReadAgainIsTheSameFont) {
  FontBytes font;
  // i / 16 is the glyph's number. Without it the pattern would repeat every 16 glyphs, since 16 *
  // 16 * 13 is a multiple of 256, and swapped glyphs could go unseen.
  for (std::size_t i = 0; i < font.size(); ++i) font[i] = static_cast<std::uint8_t>(i * 13 + i / 16);
  const auto back = ImportFont(ExportPsf2(font), "f.psf");
  EXPECT_EQ(back.glyphs, font);
  EXPECT_EQ(back.borrowed, 0);
}

TEST(FontSource, BdfGlyphsArePlacedInTheCellByTheirBoxes) {
  // The glyph's box is 4 wide and 2 high, set 2 columns in from the left with its foot on the
  // baseline.
  const std::string bdf =
      "STARTFONT 2.1\nFONTBOUNDINGBOX 8 16 0 -4\nCHARS 1\n"
      "STARTCHAR A\nENCODING 65\nBBX 4 2 2 0\nBITMAP\nF0\n90\nENDCHAR\nENDFONT\n";
  const auto font = ImportFont(Bytes(bdf), "f.bdf");
  // Baseline 4 rows above the bottom: a 2-row glyph at y 0 fills rows 10 and 11.
  EXPECT_EQ(font.glyphs['A' * 16 + 10], 0xF0 >> 2);
  EXPECT_EQ(font.glyphs['A' * 16 + 11], 0x90 >> 2);
  EXPECT_EQ(font.glyphs['A' * 16 + 9], 0);
  // The cell size is refused on its own line, before a glyph is read.
  EXPECT_EQ(ErrorOf([] { ImportFont(Bytes("STARTFONT 2.1\nFONTBOUNDINGBOX 9 18 0 -4\n"), "f.bdf"); }),
            "f.bdf: line 2: the font's cells are 9x18, not 8x16");
  // 2147483647 is the largest 32-bit int, so the box has to be refused before anything is added to
  // its height.
  EXPECT_EQ(ErrorOf([] {
              ImportFont(Bytes("STARTFONT 2.1\nFONTBOUNDINGBOX 8 16 0 -4\nSTARTCHAR A\nENCODING 65\n"
                               "BBX 4 2147483647 2 0\nBITMAP\nF0\nENDCHAR\n"),
                         "f.bdf");
            }),
            "f.bdf: line 5: BBX out of range")
      << "found by fuzzing: the box's height overflowed the cell arithmetic";
}

TEST(FontSource, RawSetsAreExactly4096Bytes) {
  std::vector<std::uint8_t> raw(4096, 0x5A);
  // Byte 100 is row 4 of glyph 6. A raw set has no header, so the bytes are taken as they stand.
  EXPECT_EQ(ImportFont(raw, "f.fnt").glyphs[100], 0x5A);
  raw.pop_back();
  // With no signature to go by, the length alone identifies a raw set, and one byte short is
  // enough to refuse it.
  EXPECT_EQ(ErrorOf([&] { ImportFont(raw, "f.fnt"); }),
            "f.fnt: not a PSF or BDF font, and 4095 bytes are not the 4096 of a raw 8x16 set");
  // Only a PSF1 header, with 14 as its height. The height, at byte 3 from 0, is reported rather
  // than the absent glyph data.
  const std::vector<std::uint8_t> tall = {0x36, 0x04, 0x00, 14};
  EXPECT_EQ(ErrorOf([&] { ImportFont(tall, "f.psf"); }), "f.psf: byte 3: glyphs are 14 rows high, not 16");
}

}  // namespace
}  // namespace vesk::pack
