// vesk --list and --read=N on small issues: the index as lines, an article as
// UTF-8 text and as ANSI that a real terminal (libvterm) shows as the reader's
// screen shows it, and the failures each as one line.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "host/issue_text.h"
#include "platform/cp437.h"
#include "platform/cell.h"
#include "platform/os/folder_machine.h"
#include "platform/program_halt.h"
#include "tests/support/issue_writer.h"
#include "tests/support/magazine_run.h"
#include "tests/terminal/vterm_screen.h"
#include "tests/ui/viewer_run.h"

namespace vesk {
namespace {

using testing::FixtureArticle;

// What one call leaves behind. The two streams are kept apart so that a test can see that a
// failure writes nothing to the output proper.
struct Printed {
  int exit_code;
  std::string out, err;
};

// Runs the printer on a machine of its own over `dir`, with string streams in place of the
// standard ones, so no state passes from one call to the next.
Printed Print(const std::filesystem::path& dir, const TextRequest& request) {
  FolderMachine machine(dir);
  std::ostringstream out, err;
  const int exit_code = PrintIssueText(machine, request, out, err);
  return {exit_code, out.str(), err.str()};
}

TextRequest List() { return {.list = true, .read = {}, .form = TextForm::Plain}; }
// The number stays text as typed, so malformed ones such as "1x" reach PrintIssueText and are
// refused there.
TextRequest Read(std::string number, TextForm form = TextForm::Plain) {
  return {.list = false, .read = std::move(number), .form = form};
}

// The category and the one-line body are fixed: the listing tests vary only the title, the author
// and the kind, and the kind decides the sections.
FixtureArticle Record(std::string title, std::string author, std::string kind) {
  return FixtureArticle::FromText(std::move(title), std::move(author), "Cat", std::move(kind), {"body"});
}

// Each record's sections are those whose screens reach it: the first of a
// single-article kind, every one of a listed kind, more than one or none.
TEST(IssueText, TheListingNamesEachRecordsSections) {
  const auto dir = testing::FreshDirectory("list");
  // Kinds match in either case: "ansi" is listed under its section, so the second "edit" gets a
  // dash for coming after the first and not for its small letters.
  testing::WriteIssue(dir, {
                               Record("Welcome", "Ed", "EDIT"),
                               Record("Old words", "Ed", "edit"),
                               Record("Caf\x82 d\x82j\x85 vu", "Ann", "ARTUT"),
                               Record("Lighthouse", "Pixel", "ansi"),
                               Record("Interview", "Q", "INTER"),
                               Record("1994", "Past", "PAST"),
                               Record("Us", "", "ABOUT"),
                               Record("Orphan", "Nobody", "XYZ"),
                               Record("Second chat", "Q", "INTER"),
                               Record("Parts", "Di", "PART"),
                           });
  const Printed listed = Print(dir, List());
  EXPECT_EQ(listed.exit_code, 0);
  EXPECT_EQ(listed.err, "");
  // Columns are padded by characters, not bytes: "Café déjà vu" is 12 characters but 15 bytes in
  // UTF-8, and as the widest title it has two blanks after it. A record without an author ends at
  // its title, with no trailing blanks.
  EXPECT_EQ(listed.out,
            " 1  editorial         Welcome       Ed\n"
            " 2  -                 Old words     Ed\n"
            " 3  articles, tutors  Café déjà vu  Ann\n"
            " 4  ansi art          Lighthouse    Pixel\n"
            " 5  feature           Interview     Q\n"
            " 6  from the past     1994          Past\n"
            " 7  about             Us\n"
            " 8  -                 Orphan        Nobody\n"
            " 9  -                 Second chat   Q\n"
            "10  articles          Parts         Di\n");
}

TEST(IssueText, AnEmptyIndexListsNothing) {
  const auto dir = testing::FreshDirectory("empty-list");
  // A data file of zeros holds no record, and that is a success with empty output, not an error.
  testing::WriteDataFile(dir, std::vector<std::uint8_t>(4096 * 18, 0));
  const Printed listed = Print(dir, List());
  EXPECT_EQ(listed.exit_code, 0);
  EXPECT_EQ(listed.out, "");
}

// A row of cells from characters, each in `attr`.
std::vector<std::uint8_t> Row(const std::string& cp437, std::uint8_t attr = 7) {
  std::vector<std::uint8_t> row;
  // A row is always kColumns pairs of character and attribute. Shorter text is filled up with
  // blanks and longer text is cut, so rows joined end to end stay aligned.
  for (int c = 0; c < kColumns; ++c) {
    row.push_back(c < static_cast<int>(cp437.size()) ? static_cast<std::uint8_t>(cp437[c]) : ' ');
    row.push_back(attr);
  }
  return row;
}

TEST(IssueText, AnArticleReadsAsUnicodeRowByRow) {
  const auto dir = testing::FreshDirectory("read");
  std::vector<std::uint8_t> body;
  // The length 3 is needed because a string built from the bare literal would stop at the NUL. FFh
  // is the code page's no-break space, and the 1Eh attribute must leave no trace in plain text.
  for (const auto& row : {Row("\xC9\xCD\xCD\xBB  box"), Row(""), Row(std::string("a\0b", 3) + "   \xFF"),
                          Row("\x01 smile", 0x1E), Row("")}) {
    body.insert(body.end(), row.begin(), row.end());
  }
  testing::WriteIssue(dir, {Record("First", "A", "EDIT"), {"Second", "B", "Cat", "ART", body}});
  const Printed read = Print(dir, Read("2"));
  EXPECT_EQ(read.exit_code, 0);
  EXPECT_EQ(read.err, "");
  EXPECT_EQ(read.out,
            "╔══╗  box\n"
            "\n"
            "a b   \u00A0\n"
            "☺ smile\n"
            "\n")
      << "every row a line, NUL as a blank, trailing blanks dropped (not the no-break space)";
}

TEST(IssueText, ABadNumberOrABrokenFileIsOneLine) {
  const auto dir = testing::FreshDirectory("bad");
  FixtureArticle beyond = Record("Beyond", "B", "ART");
  testing::WriteIssue(dir, {Record("Only", "A", "EDIT"), beyond});
  // The second record's body is moved past the end of the file.
  auto bytes = testing::IssueBytes({Record("Only", "A", "EDIT"), beyond});
  // Skips the whole first record to reach the offset field of the second.
  const int offset_field = record_layout::kBytes + record_layout::kOffset;
  // Byte 3 is the highest of the little-endian offset, so 7Fh there gives at least 7F000000h, far
  // past the end yet still positive as a signed 32-bit number.
  bytes[offset_field + 3] = 0x7F;
  testing::WriteDataFile(dir, bytes);
  struct Case {
    std::string typed;
    int exit_code;
    std::string says;
  };
  // The row with an escape sequence shows that control bytes in the argument come back as visible
  // \x1b and \x07, so the error cannot drive the terminal. Article 2 is in range but unreadable,
  // so it ends with the disk error's code instead of 1.
  for (const Case& c : std::vector<Case>{
           {"0", 1, "vesk: --read=0: no such article (the issue's are 1 to 2; vesk --list names them)\n"},
           {"3", 1, "vesk: --read=3: no such article"},
           {"x", 1, "vesk: --read=x: no such article"},
           {"1x", 1, "vesk: --read=1x: no such article"},
           {"-1", 1, "vesk: --read=-1: no such article"},
           {"\x1b]0;owned\a", 1, "vesk: --read=\\x1b]0;owned\\x07: no such article"},
           {"2", dos_error::kDiskRead, "vesk: Runtime error 100 at ReadArticle vesk.dat:"},
       }) {
    const Printed read = Print(dir, Read(c.typed));
    EXPECT_EQ(read.exit_code, c.exit_code) << c.typed;
    EXPECT_EQ(read.out, "") << c.typed;
    // Only the start is compared, as most rows give just the beginning of the message; the count
    // below holds the rest to a single line.
    EXPECT_TRUE(read.err.starts_with(c.says)) << read.err;
    EXPECT_EQ(std::ranges::count(read.err, '\n'), 1) << read.err;
  }
}

// 30 rows in which every attribute occurs, blinking ones too, in characters of
// the whole code page (controls and NUL included).
std::vector<std::uint8_t> EveryCellBody() {
  std::vector<std::uint8_t> body;
  for (int i = 0; i < 30 * kColumns; ++i) {
    // 7 is odd, so i * 7 % 256 takes all 256 values in any 256 cells in a row, just as the
    // attribute does. Both depend on i % 256 alone, so an attribute always meets the same
    // character: 37 goes with 259 % 256 = 3.
    body.push_back(static_cast<std::uint8_t>(i * 7 % 256));
    body.push_back(static_cast<std::uint8_t>(i % 256));
  }
  return body;
}

TEST(IssueText, TheAnsiFormShowsInATerminalAsThePictureViewShowsIt) {
  const auto dir = testing::FreshDirectory("ansi");
  testing::WriteIssue(dir, {{"Colours", "Ann", "Ansi", "ANS", EveryCellBody()}});
  const Printed read = Print(dir, Read("1", TextForm::Ansi));
  ASSERT_EQ(read.exit_code, 0) << read.err;

  // Only colours and line breaks: nothing moves the cursor, each row ends reset.
  const std::string stripped = std::regex_replace(read.out, std::regex("\x1b\\[[0-9;]*m"), "");
  // A byte with its top three bits clear is a control below 20h: a tab (09h) is caught, while
  // UTF-8 bytes such as E2h have bit 7 set and pass. Line breaks and NUL are exempt.
  EXPECT_FALSE(std::ranges::any_of(stripped, [](char c) { return c != '\n' && (c & 0xE0) == 0 && c != 0; }));
  EXPECT_EQ(stripped.find('\x1b'), std::string::npos);
  EXPECT_EQ(std::ranges::count(read.out, '\n'), 30);
  EXPECT_EQ(read.out.find("\n\x1b"), read.out.find("\n\x1b[0;")) << "rows begin by setting their colours";
  EXPECT_TRUE(read.out.ends_with("\x1b[0m\n"));

  // The reader's own screen is the reference. It counts articles from 0, so its article 0 is the
  // one read as "1" above.
  testing::ViewerRun viewer(dir, "Esc");
  viewer.View(0, true);
  const FrameView frame = viewer.machine.Frame();
  // A terminal's line discipline turns each line break into CR LF.
  testing::VtermScreen vt(31, kColumns);
  // The 30 line breaks leave the cursor on a 31st row, which is why the terminal has 31: with 30
  // it would scroll and every row would be compared with its neighbour.
  vt.Feed(std::regex_replace(read.out, std::regex("\n"), "\r\n"));
  constexpr int kPictureRowsShown = kRows - 1;  // the progress bar covers the last
  int wrong = 0;
  for (int row = 0; row < kPictureRowsShown; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const Cell cell = CellAt(frame.screen, column, row);
      // An attribute's colour goes through the frame's DAC before it is reduced to the 16 terminal
      // colours, so the palette the reader has set counts too.
      const auto colour = [&](int c) { return ToTermColour(frame.dac[kTextColourToDac[c]], ColourMode::Palette16); };
      // Mind the order: this takes row then column, CellAt above column then row.
      const testing::VtermCell shown = vt.Cell(row, column);
      const bool same = shown.glyph == (cell.ch == 0 ? U' ' : Cp437ToUnicode(cell.ch)) &&
                        shown.fg_index == static_cast<int>(colour(cell.attr.Foreground())) &&
                        shown.bg_index == static_cast<int>(colour(cell.attr.Background()));
      // Every mismatch is counted, but only the first five are reported by place, so a general
      // failure does not flood the log.
      if (!same && ++wrong <= 5) ADD_FAILURE() << "row " << row + 1 << " column " << column + 1;
    }
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace vesk
