// The mistakes an editor makes that the reader would show wrong without a word:
// each is told with its file and line (and column where it has one), as a
// warning when the issue still builds, as an error when the result is broken.
#include <gtest/gtest.h>

#include <algorithm>

#include "format/article_record.h"
#include "format/sections.h"
#include "tests/support/file_contents.h"
#include "tests/tools/pack_folder.h"
#include "tools/vesk-pack/ansi_source.h"

namespace vesk::pack {
namespace {

// An article entry of six lines: [[article]], title, author, category, kind,
// source; the n-th entry (from 0) starts at line 6n + 1, its kind on 6n + 5.
std::string Entry(const std::string& title, const std::string& kind, const std::string& source = "a.txt") {
  // The arguments go between the quotes as they are, with nothing escaped, so a raw tab or an odd
  // character in a title reaches the parser at a column the rows can count. The text ends in a
  // line break and leaves the table open: a row may append "attribute = 0\n" and it still belongs
  // to this entry, as its seventh line.
  return "[[article]]\ntitle = \"" + title + "\"\nauthor = \"Ed\"\ncategory = \"News\"\nkind = \"" + kind +
         "\"\nsource = \"" + source + "\"\n";
}

std::string Entries(int count, const std::string& kind, const std::string& source = "a.txt") {
  std::string entries;
  for (int i = 0; i < count; ++i) entries += Entry("Tutor " + std::to_string(i + 1), kind, source);
  return entries;
}

// 1Ah and a SAUCE record that says the picture has `rows` rows.
std::string SauceOfRows(int rows) {
  // A row is 80 cells of two bytes, a character and its attribute, hence 160 bytes for each row;
  // the blanks serve as both. The cast comes before the multiplication so that the product is
  // computed in size_t. With 0 rows the cells are empty, which the row on unsaid heights uses.
  const auto exported = ExportAnsi(std::vector<std::uint8_t>(static_cast<std::size_t>(rows) * 160, ' '), "P", "A");
  // Only the tail is wanted: one byte of 1Ah and the 128 bytes of a SAUCE record make 129. This
  // relies on the export ending with the record and on nothing standing between the two. A row
  // appends the tail to picture bytes of its own, so the height it claims can differ from what the
  // picture lays out.
  return std::string(exported.end() - 129, exported.end());
}

// Every section's kind word, in the table's order, as a warning lists them.
std::string KindWords() {
  std::string words;
  // The separator goes before a word unless it is the first, so no comma is left at the end.
  // Building the list from kSections keeps the expected warning in step when a section is added to
  // the table.
  for (const Section& s : kSections) words += (words.empty() ? "" : ", ") + std::string(s.kind_word);
  return words;
}

// The row's manifest, then an entry of exactly its word for each section that
// none of the row's kinds fills: a row tells its own mistake and nothing else.
std::string WithEverySection(const std::string& manifest) {
  std::vector<std::string> kinds;
  // The manifest is searched as plain text, not parsed, because several rows hold TOML that is
  // broken on purpose. The search string must therefore match Entry's spelling, one blank on each
  // side of the equals sign. A manifest without it, such as the misspelt table's, gives no kinds,
  // and each section then gets a filler.
  for (std::size_t at = manifest.find("kind = \""); at != std::string::npos; at = manifest.find("kind = \"", at + 1)) {
    // The search string is 8 characters long, its opening quote included, so start is the first
    // character of the value. For kind = "ART" the next quote is 3 characters on and substr takes
    // ART; for an empty value it takes an empty string.
    const std::size_t start = at + 8;
    kinds.push_back(manifest.substr(start, manifest.find('"', start) - start));
  }
  // Fillers go after the row's own text, so the line numbers the row expects stay as they were
  // counted.
  std::string filled = manifest;
  for (const Section& s : kSections) {
    // A kind fills a section by containing its word, not by equalling it, so one kind can fill
    // two: ARTUT holds both ART and TUT. Comparing for equality here would add a filler to a
    // section that the row already fills, and a list meant to be exactly full would overflow or a
    // second editorial would be told.
    const auto fills = [&](const std::string& kind) { return KindContains(kind, s.kind_word); };
    // The filler's extension has to suit the section, since a text in the picture list and a
    // picture in a text section are themselves warnings that rows below expect.
    const char* filler = s.screen == SectionScreen::PictureList ? "filler.ans" : "filler.txt";
    // The section's name serves as the title because an empty one would be told in a list. The
    // kind is the bare word, as a kind that merely contains it draws a warning too.
    if (std::ranges::none_of(kinds, fills)) filled += Entry(std::string(s.name), std::string(s.kind_word), filler);
  }
  return filled;
}

// One row of the table: what an editor wrote and what the tool must say to it. A row is wholly
// warnings or wholly errors, since the one refused flag is held against each of its lines. A row
// with no lines is a boundary case, where a single line told besides notes is a failure.
struct Mistake {
  const char* name;
  std::string manifest;
  // File name in the row's folder, then its bytes. Contents that hold a NUL need a std::string
  // with an explicit length, as the UTF-16 rows do with 8, because a plain literal would end at
  // the first NUL.
  std::vector<std::pair<std::string, std::string>> sources;
  bool refused;                     // an error: no data file is written
  std::vector<std::string> lines;   // exactly these are told (each a line's start), after the folder
  // The default lets a row leave the options out; only the rows on strict typography give them.
  std::vector<std::string> options = {};  // given to build and check after the manifest
};

// What a build told besides its notes, each line after "vesk-pack: [warning: ]"
// and the folder; `warning` says which of the two it was.
struct Told {
  bool warning;
  std::string line;
};

std::vector<Told> ToldLines(const std::string& err, const std::filesystem::path& dir) {
  std::vector<Told> told;
  const std::string folder = dir.string() + "/";
  for (std::size_t at = 0; at < err.size();) {
    // Without a further line break find gives npos, and min turns that into the end of the text,
    // so a last line that lacks its break is still taken. The next start is then one past the
    // size, which ends the loop.
    const std::size_t end = std::min(err.find('\n', at), err.size());
    std::string line = err.substr(at, end - at);
    // The step to the next line has to come before the continue below: the for statement has no
    // step of its own, and a note would otherwise be read again for ever.
    at = end + 1;
    if (line.starts_with("vesk-pack: note: ")) continue;
    const bool warning = line.starts_with("vesk-pack: warning: ");
    // What does not carry the warning prefix counts as an error. The erase goes by the prefix's
    // length, 20 characters for a warning and 11 for an error.
    line.erase(0, std::string(warning ? "vesk-pack: warning: " : "vesk-pack: ").size());
    // The folder is removed only at the line's start, so a path further along in a message stays
    // whole; the missing source row ends its expected text at "the source ".
    if (line.starts_with(folder)) line.erase(0, folder.size());
    told.push_back({warning, line});
  }
  return told;
}

// Every expected line told once, as a warning or as an error as the row says,
// and nothing else told.
void ExpectExactlyTold(const Mistake& m, const std::string& err, const std::filesystem::path& dir) {
  // This list is used up as lines are matched, so whatever remains at the end was told without
  // being expected.
  auto told = ToldLines(err, dir);
  for (const auto& expected : m.lines) {
    // A row may give just the beginning of a message, and the first line left that starts with it
    // is taken. The order of the expected lines is thus free, but a beginning so short that it
    // fits two messages could pair with the wrong one.
    const auto found = std::ranges::find_if(told, [&](const Told& t) { return t.line.starts_with(expected); });
    if (found == told.end()) {
      ADD_FAILURE() << m.name << ": not told: " << expected << "\n" << err;
      // The search goes on after a miss, so one run reports the row's other missing and surplus
      // lines as well.
      continue;
    }
    // This must stay ahead of the erase, which invalidates the iterator.
    EXPECT_EQ(found->warning, !m.refused) << m.name << ": " << expected;
    // Taking the matched line out makes one message count for one expectation: a message told
    // twice leaves its second copy to be reported below.
    told.erase(found);
  }
  for (const auto& t : told) ADD_FAILURE() << m.name << ": told besides: " << t.line;
}

// An editorial as a word processor writes it: curly quotes, dashes, an ellipsis.
constexpr const char* kTypography =
    "\xE2\x80\x9CHello\xE2\x80\x9D, he said \xE2\x80\x94 it\xE2\x80\x99s\xE2\x80\xA6\n"
    "\xE2\x80\x9CYes\xE2\x80\x9D\n"
    "It\xE2\x80\x99s 9\xE2\x80\x93" "10, isn\xE2\x80\x99t it\n";

// Runs each row through a build and then a check of the same folder. The build is held to its exit
// code, to whether the data file exists and to its exact messages; the check only to its exit
// code. Rows that expect messages come first, then those that sit just inside a limit and expect
// none.
TEST(EditorMistakes, EachIsToldWithItsFileAndLine) {
  // 0xDB is the full block of code page 437, one byte to a column, so 80 of them fill a row to its
  // edge. A CR LF after that moves down once more: two such rows with breaks lie on rows 1 and 3,
  // which is why the picture is expected to lay out as 3 where SAUCE says 2.
  const std::string full_row(80, '\xDB');
  // Expected columns and widths are counted by hand. In the too wide line, 2 blanks and 70 letters
  // make 72, the pipe code taking no column; the tab goes on to 80 and "end of it" adds 9, giving
  // 89. Limits come in pairs: a 25-character tutor title is told with 10 more tutors and passes
  // with 9, where the list keeps to one column. A literal is split after a hex escape, as in
  // "\xA0" "10", because the digits would otherwise be read as part of the escape.
  const Mistake mistakes[] = {
      {"kind by substring", Entry("T", "TUTOR"), {{"a.txt", "x"}}, false,
       {"manifest.toml: line 5: kind \"TUTOR\" shows the record in tutors (it contains TUT;"}},
      {"lower case kind", Entry("T", "art"), {{"a.txt", "x"}}, false,
       {"manifest.toml: line 5: kind \"art\" shows the record in articles (it contains ART;"}},
      {"a word inside a word", Entry("T", "ED") + Entry("P", "PARTY"), {{"a.txt", "x"}}, false,
       {"manifest.toml: line 5: kind \"ED\" matches no section (a kind contains one of " + KindWords() +
            "): the record shows nowhere",
        "manifest.toml: line 11: kind \"PARTY\" shows the record in articles (it contains ART;"}},
      {"two sections", Entry("T", "ARTUT"), {{"a.txt", "x"}}, false,
       {"manifest.toml: line 5: kind \"ARTUT\" shows the record in articles and tutors (it contains ART and TUT;"}},
      {"a second editorial", Entry("First", "EDIT") + Entry("Second", "EDIT"), {{"a.txt", "x"}}, false,
       {"manifest.toml: line 11: \"Second\" is never shown: the editorial shows only the first record whose kind "
        "contains EDIT, \"First\" (line 1)"}},
      {"misspelt table", "[[artcle]]\ntitle = \"T\"\n", {}, true,
       {"manifest.toml: line 1: unknown table [[artcle]] (there are [[article]] and [[font]])"}},
      {"a bar in prose", Entry("T", "ART"), {{"a.txt", "|07type readme.txt | more\n|07ok |15bright |1"}}, false,
       {"a.txt: line 1, column 20: \"| m\" is no pipe code: the bar and the two characters after it vanish and what "
        "follows turns black on black (a text cannot show a bar; the box character \xE2\x94\x82 looks like one)",
        "a.txt: line 2, column 17: \"|1\" is no pipe code"}},
      {"characters with no look-alike", Entry("T", "ART"),
       {{"a.txt", "fine\n10\xE2\x82\xAC a\n\xF0\x9F\x98\x80 ok\n"}}, true,
       {"a.txt: line 2, column 3: character U+20AC (\xE2\x82\xAC) has no code page 437 form: write it out in words or "
        "letters (EUR for \xE2\x82\xAC), or draw it",
        "a.txt: line 3, column 1: character U+1F600 (\xF0\x9F\x98\x80) has no code page 437 form: write it out"}},
      {"typography written as its look-alikes, a warning a kind", Entry("T", "EDIT"), {{"a.txt", kTypography}}, false,
       {"a.txt: character U+201C (\xE2\x80\x9C) has no code page 437 form and is written as its look-alike \" at "
        "line:column 1:1, 2:1 (--strict-typography refuses it)",
        "a.txt: character U+201D (\xE2\x80\x9D) has no code page 437 form and is written as its look-alike \" at "
        "line:column 1:7, 2:5 (",
        "a.txt: character U+2014 (\xE2\x80\x94) has no code page 437 form and is written as its look-alike - at "
        "line:column 1:18 (",
        "a.txt: character U+2019 (\xE2\x80\x99) has no code page 437 form and is written as its look-alike ' at "
        "line:column 1:22, 3:3, 3:15 (",
        "a.txt: character U+2026 (\xE2\x80\xA6) has no code page 437 form and is written as its look-alike ... at "
        "line:column 1:24 (",
        "a.txt: character U+2013 (\xE2\x80\x93) has no code page 437 form and is written as its look-alike - at "
        "line:column 3:7 ("}},
      {"typography refused with --strict-typography", Entry("T", "EDIT"), {{"a.txt", "it\xE2\x80\x99s \xE2\x80\xA6\n"}},
       true,
       {"a.txt: line 1, column 3: character U+2019 (\xE2\x80\x99) has no code page 437 form (without "
        "--strict-typography it is written as ')",
        "a.txt: line 1, column 6: character U+2026 (\xE2\x80\xA6) has no code page 437 form (without "
        "--strict-typography it is written as ...)"},
       {"--strict-typography"}},
      // TOML as an editor first writes it: told at its line with the fix, not in the parser's words.
      {"an entry in single brackets", "[article]\ntitle = \"T\"\n", {}, true,
       {"manifest.toml: line 1: [article] in single brackets is one table; each entry is written [[article]], in "
        "double brackets"}},
      {"a value without quotes", "[[article]]\ntitle = My First Issue\n", {}, true,
       {"manifest.toml: line 2: the value of title has no quotes: text is written between straight quotes, title = "
        "\"My First Issue\""}},
      {"a value in curly quotes", "[[article]]\nauthor = \xE2\x80\x9C" "Ed\xE2\x80\x9D\n", {}, true,
       {"manifest.toml: line 2: the value of author is in curly quotes, which TOML does not take: write straight "
        "ones, author = \"Ed\""}},
      {"a missing closing quote", "[[article]]\ntitle = \"T\"\ncategory = \"News\n", {}, true,
       {"manifest.toml: line 3: the value of category has no closing quote on its line: end it with \", category = "
        "\"News\""}},
      {"an attribute in words", "[[article]]\nattribute = bright\n", {}, true,
       {"manifest.toml: line 2: attribute is a number from 0 to 255, written without quotes: attribute = 7"}},
      // Its mark names it, though box characters (00 25 in LE) look like big-endian Latin.
      {"a text saved as UTF-16", Entry("T", "ART"), {{"a.txt", std::string("\xFF\xFE\x00\x25\x00\x25\n\x00", 8)}}, true,
       {"a.txt: the text is saved as UTF-16LE: save it as UTF-8 (or code page 437)"}},
      {"a text saved as UTF-16 without its mark", Entry("T", "ART"), {{"a.txt", std::string("\0h\0i\0!\0\n", 8)}},
       true, {"a.txt: the text is saved as UTF-16BE"}},
      {"a misspelt key", "[[article]]\ntitel = \"T\"\n", {}, true,
       {"manifest.toml: line 2: unknown key 'titel' ([[article]] takes title, author, category, kind, source, "
        "attribute)"}},
      {"a misspelt key of a font", "[[font]]\nfile = \"f.fnt\"\n", {}, true,
       {"manifest.toml: line 2: unknown key 'file' ([[font]] takes name, source)"}},
      // Columns from the line's start: title = " takes 9, the title's first character is column 10.
      {"a field with a character code page 437 lacks", Entry("Price 10\xE2\x82\xAC", "ART"), {{"a.txt", "x"}}, true,
       {"manifest.toml: line 2, column 18: title: character U+20AC (\xE2\x82\xAC) has no code page 437 form: write it "
        "out"}},
      {"a field with a control character", Entry("a\tb", "ART"), {{"a.txt", "x"}}, true,
       {"manifest.toml: line 2, column 11: title: character U+0009, a control character, cannot stand in a field"}},
      {"a field with a glyph of code page 437's control bytes", Entry("\xE2\x80\xA2 Point", "ART"), {{"a.txt", "x"}},
       true, {"manifest.toml: line 2, column 10: title: character U+2022 (\xE2\x80\xA2) is code page 437's 0x07, a "
              "control byte a field cannot hold"}},
      {"a field's typography written as its look-alike", Entry("It\xE2\x80\x99s", "ART"), {{"a.txt", "x"}}, false,
       {"manifest.toml: line 2, column 12: title: character U+2019 (\xE2\x80\x99) has no code page 437 form and is "
        "written as its look-alike ' (--strict-typography refuses it)"}},
      {"a field's typography refused with --strict-typography", Entry("It\xE2\x80\x99s", "ART"), {{"a.txt", "x"}},
       true,
       {"manifest.toml: line 2, column 12: title: character U+2019 (\xE2\x80\x99) has no code page 437 form (without "
        "--strict-typography it is written as ')"},
       {"--strict-typography"}},
      {"text in its background's colour", Entry("T", "ART"),
       {{"a.txt", "|07ok |00hidden\n|07fine\n|17blue |$F0 on blue\n"}}, false,
       {"a.txt: line 1, column 10: the text from here is drawn in attribute 00, its colour that of its background, and "
        "cannot be seen (set a colour with a pipe code such as |07, or the entry's attribute)",
        "a.txt: line 3, column 4: the text from here is drawn in attribute 17"}},
      {"an entry's attribute of black on black", Entry("T", "ART") + "attribute = 0\n", {{"a.txt", "  dark\n"}}, false,
       {"a.txt: line 1, column 3: the text from here is drawn in attribute 00"}},
      {"an empty title in a list", Entry("", "ART") + Entry(" ", "TUT"), {{"a.txt", "x"}}, false,
       {"manifest.toml: line 2: the title is empty: its item in the articles list is a blank the reader cannot tell "
        "from no item",
        "manifest.toml: line 8: the title is empty: its item in the tutors list is a blank"}},
      {"a picture under a text section's kind", Entry("P", "ART", "p.ans") + Entry("Q", "EDIT", "q.ANS"),
       {{"p.ans", "x"}, {"q.ANS", "x"}}, false,
       {"manifest.toml: line 6: the picture p.ans shows in articles in the text viewer, under a header (kind \"ART\"; "
        "pictures take the kind ANS)",
        "manifest.toml: line 12: the picture q.ANS shows in editorial in the text viewer, under a header"}},
      {"a text under the picture list's kind", Entry("T", "ANS"), {{"a.txt", "x"}}, false,
       {"manifest.toml: line 6: the text a.txt shows in ansi art as a full-screen picture, without a header (kind "
        "\"ANS\"; the kind ANS is for pictures)"}},
      // Valid UTF-8 for U+FFFD, not a stray byte: the file is UTF-8, the character one code page 437 lacks.
      {"a real U+FFFD in UTF-8", Entry("T", "ART"), {{"a.txt", "ok \xEF\xBF\xBD\n"}}, true,
       {"a.txt: line 1, column 4: character U+FFFD (\xEF\xBF\xBD) has no code page 437 form"}},
      {"a stray byte in UTF-8", Entry("T", "ART"), {{"a.txt", "caf\xC3\xA9\nna\xEFve\n"}}, true,
       {"a.txt: line 2, column 3: byte 0xEF is not UTF-8, though the file holds UTF-8 (U+00E9 at line 1): save the "
        "whole file as UTF-8"}},
      {"Latin-1 read as code page 437", Entry("T", "ART"), {{"a.txt", "ok\ncaf\xE9\n"}}, false,
       {"a.txt: line 2, column 4: the file is not UTF-8 (byte 0xE9) and is read as code page 437, where that byte is "
        "\xCE\x98"}},
      {"a picture saved as UTF-8", Entry("P", "ANS", "p.ans"), {{"p.ans", "\x1b[31mab\xE2\x96\x88\xE2\x96\x88"}}, true,
       {"p.ans: line 1, column 8: the picture is saved as UTF-8 (U+2588 in several bytes)"}},
      {"a line wider than the screen", Entry("T", "ART"), {{"a.txt", "ok\n  |07" + std::string(70, 'x') + "\tend of it\n"}},
       false, {"a.txt: line 2: the line is 89 columns wide (tabs at every 8)"}},
      {"full rows ended by CR LF", Entry("P", "ANS", "p.ans"),
       {{"p.ans", full_row + "\r\n" + full_row + "\r\n" + SauceOfRows(2)}}, false,
       {"p.ans: line 1: SAUCE says 2 rows, the picture lays out as 3: a row of 80 columns ends in a line break"}},
      {"more tutors than the list holds", Entries(21, "TUT"), {{"a.txt", "x"}}, false,
       {"manifest.toml: line 121: \"Tutor 21\" will not show: it is number 21 of 21 in the tutors list, which holds 20",
        "vesk.dat: section tutors: 21 articles overflow the list's 20 places"}},
      {"a tutor title over its column", Entry("A Title of Twenty-Six Ch.", "TUT") + Entries(10, "TUT"),
       {{"a.txt", "x"}}, false,
       {"manifest.toml: line 2: the title \"A Title of Twenty-Six Ch.\" is 25 characters; the tutors list has room for "
        "23 in its first column: the rest is drawn over the second"}},
      {"an ansi title over the list", Entry("Twenty-One Characters", "ANS", "p.ans"), {{"p.ans", "x"}}, false,
       {"manifest.toml: line 2: the title \"Twenty-One Characters\" is 21 characters; the ansi art list has room for "
        "20: the rest is cut"}},
      {"a missing source", Entry("T", "ART", "articles/gone.txt"), {}, true,
       {"manifest.toml: line 6: the source "}},
      // Each boundary just inside what the warnings allow: nothing is told.
      {"every kind exactly its section's word", "", {}, false, {}},
      {"lines of exactly 80 columns, tabs and CR LF included", Entry("T", "ART"),
       {{"a.txt", std::string(80, 'x') + "\r\n|07" + std::string(72, 'y') + "\t\r\n\t" + std::string(72, 'z') + "|15\n"}},
       false, {}},
      {"pipe codes at a line's end, in hex and with a blank", Entry("T", "ART"),
       {{"a.txt", "ok |15\n|$Fbright | 7grey\n"}}, false, {}},
      {"typography code page 437 has: \u00AB \u00BB \u2022 and the non-breaking space", Entry("T", "ART"),
       {{"a.txt", "\xC2\xAB" "quoted\xC2\xBB \xE2\x80\xA2 point\xC2\xA0" "10\n"}}, false, {}, {"--strict-typography"}},
      {"TOML's other strings: literal, escaped quotes, an = inside",
       "[[article]]\ntitle = 'It is'\nauthor = \"a \\\"b\\\" = c\"\ncategory = \"\"\"News\"\"\"\nkind = \"ART\"\n"
       "source = \"a.txt\"\n",
       {{"a.txt", "x"}}, false, {}},
      {"a field's typography code page 437 has", Entry("\xC2\xAB" "Best\xC2\xBB\xC2\xA0Of", "ART"), {{"a.txt", "x"}},
       false, {}, {"--strict-typography"}},
      {"colours that show, and blanks in any colour", Entry("T", "ART") + "attribute = 0\n",
       {{"a.txt", "   |07a |16b |08c |$88d |00   \t|07e\n|00\n"}}, false, {}},
      {"a blinking attribute whose colours differ", Entry("T", "ART") + "attribute = 136\n", {{"a.txt", "grey\n"}},
       false, {}},
      {"an empty title where no title shows", Entry("", "EDIT"), {{"a.txt", "x"}}, false, {}},
      {"cells under either kind, a picture in capitals under ANS", Entry("C", "ANS", "c.bin") +
                                                                       Entry("D", "ART", "c.bin") +
                                                                       Entry("P", "ANS", "P.ANS"),
       {{"c.bin", std::string(160, 'x')}, {"P.ANS", "x"}}, false, {}},
      {"UTF-8 with its byte order mark", Entry("T", "ART"), {{"a.txt", "\xEF\xBB\xBF" "caf\xC3\xA9 \xE2\x94\x82\n"}},
       false, {}},
      {"each list exactly full", Entries(9, "ART") + Entries(11, "ANS", "p.ans") + Entries(20, "TUT"),
       {{"a.txt", "x"}, {"p.ans", "x"}}, false,
       {}},
      {"a tutor title of exactly its column's room", Entry("A Title of Twenty-Three", "TUT") + Entries(10, "TUT"),
       {{"a.txt", "x"}}, false, {}},
      {"a long tutor title in a list of one column", Entry("A Title of Twenty-Six Ch.", "TUT") + Entries(9, "TUT"),
       {{"a.txt", "x"}}, false, {}},
      {"an ansi title of exactly the list's room", Entry("Twenty Characters Ok", "ANS", "p.ans"), {{"p.ans", "x"}},
       false, {}},
      {"SAUCE heights unsaid or right", Entry("P", "ANS", "p.ans") + Entry("Q", "ANS", "q.ans") +
                                            Entry("R", "ANS", "r.ans") + Entry("S", "ANS", "s.ans"),
       {{"p.ans", "x\r\ny" + SauceOfRows(0)},
        {"q.ans", full_row + full_row + SauceOfRows(2)},
        {"r.ans", "row\r\n" + SauceOfRows(1)},
        {"s.ans", full_row + "\r\n" + SauceOfRows(1)}},
       false, {}},
  };
  for (const auto& m : mistakes) {
    // The table is const, so the row's files are copied before the two fillers join them. Both are
    // written for each row, used or not, since a filler entry whose source is missing would get
    // the build refused.
    auto sources = m.sources;
    sources.emplace_back("filler.txt", "x");
    sources.emplace_back("filler.ans", "x");
    // All rows ask for the same folder name, and the existence test below is only meaningful if no
    // vesk.dat from an earlier row is left there.
    const auto dir = Folder("mistake", WithEverySection(m.manifest), sources);
    // The manifest is given with its full path, and that is the folder ToldLines later strips from
    // the messages.
    std::vector<std::string> build = {"build", (dir / "manifest.toml").string(), "-o", (dir / "vesk.dat").string()};
    std::vector<std::string> check = {"check", (dir / "manifest.toml").string()};
    // Both commands get the same options, so the check judges the row by the same strictness as
    // the build.
    build.insert(build.end(), m.options.begin(), m.options.end());
    check.insert(check.end(), m.options.begin(), m.options.end());
    const auto r = Pack(build);
    EXPECT_EQ(r.exit_code, m.refused ? 1 : 0) << m.name << "\n" << r.err;
    // An exit code alone would not show a data file left behind by a refused build, or one not
    // written when there were only warnings.
    EXPECT_EQ(std::filesystem::exists(dir / "vesk.dat"), !m.refused) << m.name;
    ExpectExactlyTold(m, r.err, dir);
    // A check fails on warnings too, where a build fails only on errors: a row of warnings gives 0
    // from the build and 1 from the check. Only a row that expects no lines gives 0 from both.
    EXPECT_EQ(Pack(check).exit_code, m.lines.empty() ? 0 : 1)
        << m.name << ": check tells it too";
  }
}

// Notepad's "Unicode", with its byte order mark or without: named at line 1,
// never read as TOML (the parser spoke of a NUL key, or of UTF-8).
TEST(EditorMistakes, AManifestSavedAsUtf16IsToldSoAtItsFirstLine) {
  for (const bool mark : {true, false}) {
    // The manifest is first written as an ordinary one that would build, so its encoding is the
    // only thing wrong with it.
    const auto dir = Folder("utf16", Entry("T", "ART"), {{"a.txt", "x"}});
    // FF FE is the byte order mark of UTF-16LE; without it the encoding has to be told from the
    // bytes alone.
    std::string utf16 = mark ? "\xFF\xFE" : "";
    // A NUL after each byte makes UTF-16LE only because this manifest is plain ASCII: "[" becomes
    // 5B 00. The braces matter, since they make a string of the two characters, while parentheses
    // would take the first as a count.
    for (const char c : testing::FileContents(dir / "manifest.toml")) utf16 += std::string{c, '\0'};
    // The file is overwritten only now, after the loop above has read it to its end.
    WriteText(dir / "manifest.toml", utf16);
    const auto r = Pack({"build", (dir / "manifest.toml").string(), "-o", (dir / "vesk.dat").string()});
    EXPECT_EQ(r.exit_code, 1);
    // The whole output is compared, path and final line break included, so a further message from
    // the parser would fail the test. ToldLines is not used here, hence the full path in the
    // expected text.
    EXPECT_EQ(r.err, "vesk-pack: " + (dir / "manifest.toml").string() +
                         ": line 1: the manifest is saved as UTF-16LE: save it as UTF-8, as TOML is\n")
        << (mark ? "with" : "without") << " its mark";
  }
}

}  // namespace
}  // namespace vesk::pack
