// The article viewer driven directly on a headless machine: the scroll limits
// and page keys, short articles, the bar, both views' keys, and the exports it
// opens.
#include <gtest/gtest.h>

#include <charconv>
#include <algorithm>
#include <fstream>

#include "platform/pc_keys.h"
#include "platform/program_halt.h"
#include "tests/support/file_contents.h"
#include "tests/support/issue_writer.h"
#include "tests/support/magazine_run.h"
#include "tests/support/screen_cells.h"
#include "tests/ui/file_size_limit.h"
#include "tests/ui/viewer_run.h"
#include "ui/export.h"

namespace vesk {
namespace {

using testing::CellAttr;
using testing::CellText;
using testing::FileContents;
using testing::FixtureArticle;
using testing::ViewerRun;

// An article whose row n reads "row n".
FixtureArticle NumberedArticle(int rows, std::uint8_t attribute = 7) {
  // Row texts start in column 1 and carry their own number, so RowShown can tell the scroll
  // position from a single screen row. An article of 0 rows has no lines at all.
  std::vector<std::string> lines;
  for (int n = 1; n <= rows; ++n) lines.push_back("row " + std::to_string(n));
  return FixtureArticle::FromText("Rows", "Ann", "Test", "ART", lines, attribute);
}

// The article row a screen row shows ("row n"), or 0 for anything else.
int RowShown(const ScreenBytes& screen, int screen_row) {
  // Ten cells hold "row " and up to six digits. from_chars stops at the first blank after the
  // number and leaves n at 0 when there is no digit, so black rows, bars and other texts all give
  // 0.
  const std::string s = CellText(screen, 1, screen_row, 10);
  if (!s.starts_with("row ")) return 0;
  int n = 0;
  std::from_chars(s.data() + 4, s.data() + s.size(), n);
  return n;
}

// How many cells of the text view's bar are in the filled colour.
int FullCells(const ScreenBytes& screen) {
  // The text view's bar is 34 cells wide on screen row 23. Its cells share one character, so only
  // the attribute tells filled (7) from empty (8).
  int n = 0;
  for (int c = 38; c <= 71; ++c) n += CellAttr(screen, c, 23) == 7 ? 1 : 0;
  return n;
}

bool RowsAreBlack(const ScreenBytes& screen, int from, int to) {
  // Rows count from 1 and both ends are included. Characters and attributes must both be zero, so
  // a row of coloured blanks fails. With from one past to, as for an article that fills the
  // window, the loop is empty and the result true.
  for (int i = (from - 1) * kRowBytes; i < to * kRowBytes; ++i) {
    if (screen[i] != 0) return false;
  }
  return true;
}

TEST(Viewer, PageKeysOfAFortyRowArticle) {
  const auto dir = testing::FreshDirectory("issue");
  testing::WriteIssue(dir, {NumberedArticle(40)});
  // View plays the whole script before it returns; each dump keeps a named copy of the screen, and
  // the checks read those copies afterwards.
  ViewerRun run(dir, "dump:first PgDn dump:a PgDn dump:b PgDn dump:c PgUp dump:d PgUp dump:e Esc");
  run.View(0);
  struct Step {
    const char* dump;
    int top;
  };
  // A page is the window's 17 rows, and the last top row is 40 - 17 + 1 = 24. PgDn goes 1, 18,
  // then 35 cut to 24, where it stays; PgUp goes back to 7, then -10 cut to 1.
  for (const Step& s : std::vector<Step>{{"first", 1}, {"a", 18}, {"b", 24}, {"c", 24}, {"d", 7}, {"e", 1}}) {
    EXPECT_EQ(RowShown(run.At(s.dump).screen, 6), s.top) << s.dump;
    EXPECT_EQ(RowShown(run.At(s.dump).screen, 22), s.top + 16) << s.dump;
  }
  // 42 per cent of 34 cells is 14.28, drawn as 14. Rounding the half up to 43 would give 14.62 and
  // a 15th cell, so the count pins the rounding.
  EXPECT_EQ(FullCells(run.At("first").screen), 14) << "17 of 40 rows: 42.5 per cent, rounded to the even 42";
  EXPECT_EQ(FullCells(run.At("b").screen), 34) << "the last row in view";
}

TEST(Viewer, DownAndUpStopAtTheEnds) {
  const auto dir = testing::FreshDirectory("issue");
  testing::WriteIssue(dir, {NumberedArticle(40)});
  // The first Up is pressed with row 1 already on top and must change nothing. The 25 presses each
  // way are two more than the 23 steps between top rows 1 and 24, so both ends are pushed against.
  std::string keys = "Up dump:up";
  for (int i = 1; i <= 25; ++i) keys += " Down dump:down" + std::to_string(i);
  for (int i = 1; i <= 25; ++i) keys += " Up dump:back" + std::to_string(i);
  keys += " Esc";
  ViewerRun run(dir, keys);
  run.View(0);
  EXPECT_EQ(RowShown(run.At("up").screen, 6), 1);
  for (int i = 1; i <= 25; ++i) {
    // Both series are checked in one loop although they ran one after the other: the 23rd Down
    // reaches row 24 and the 23rd Up returns to row 1.
    EXPECT_EQ(RowShown(run.At("down" + std::to_string(i)).screen, 6), std::min(1 + i, 24)) << i;
    EXPECT_EQ(RowShown(run.At("back" + std::to_string(i)).screen, 6), std::max(24 - i, 1)) << "back " << i;
  }
}

TEST(Viewer, ShortArticlesShowBlackBelowTheirEndAndAFullBar) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> body;
    int rows_shown;
  };
  // The cases sit on the edges of the row count: under the window, exactly the window, a body of
  // 100 bytes that is less than one row, and an empty body. The last two both give View a count of
  // 0 rows.
  const std::vector<Case> cases = {
      {"10 rows", NumberedArticle(10).body, 10},
      {"exactly the window's 17 rows", NumberedArticle(17).body, 17},
      {"no whole row", std::vector<std::uint8_t>(100, 0x41), 0},
      {"no bytes at all", {}, 0},
  };
  for (const Case& c : cases) {
    const auto dir = testing::FreshDirectory("issue");
    testing::WriteIssue(dir, {{"Short", "Ann", "Test", "ART", c.body}});
    // Down and PgDn must not move an article that fits the window, so all four dumps are held to
    // the same expectations.
    ViewerRun run(dir, "dump:first Down dump:down PgDn dump:pgdn PgUp Up dump:back Esc");
    run.View(0);
    for (const char* dump : {"first", "down", "pgdn", "back"}) {
      const ScreenBytes& screen = run.At(dump).screen;
      EXPECT_EQ(RowShown(screen, 6), c.rows_shown > 0 ? 1 : 0) << c.what << " " << dump;
      if (c.rows_shown > 0) {
        // The window starts on screen row 6, so article row n stands on screen row 5 + n: the
        // tenth row is on 15.
        EXPECT_EQ(RowShown(screen, 5 + c.rows_shown), c.rows_shown) << c.what;
      }
      EXPECT_TRUE(RowsAreBlack(screen, 6 + c.rows_shown, 22)) << c.what << " " << dump;
      // An article wholly in view counts as read to its end, and one without rows does too: the
      // bar is full, not empty.
      EXPECT_EQ(FullCells(screen), 34) << c.what << " " << dump;
    }
  }
}

TEST(Viewer, ABodyWithBytesAfterItsLastRowShowsTheWholeRows) {
  const auto dir = testing::FreshDirectory("issue");
  std::vector<std::uint8_t> body = NumberedArticle(20).body;
  // The 10 added bytes are less than a row, so the division in View still gives 20 rows. The last
  // top row is then 20 - 17 + 1 = 4; counting the rest as a row would scroll one further.
  body.resize(body.size() + 10, 0x41);
  testing::WriteIssue(dir, {{"Partial", "Ann", "Test", "ART", body}});
  ViewerRun run(dir, "PgDn dump:end Esc");
  run.View(0);
  EXPECT_EQ(RowShown(run.At("end").screen, 6), 4);
  EXPECT_EQ(RowShown(run.At("end").screen, 22), 20);
}

TEST(Viewer, TheBarOfAHundredRowArticleStartsAtSeventeenPerCent) {
  const auto dir = testing::FreshDirectory("issue");
  testing::WriteIssue(dir, {NumberedArticle(100)});
  ViewerRun run(dir, "dump:first Esc");
  run.View(0);
  const ScreenBytes& screen = run.At("first").screen;
  // 17 per cent of 34 cells is 5.78, drawn as 6; cutting off the fraction would leave 5.
  EXPECT_EQ(FullCells(screen), 6) << "columns 38 to 43";
  EXPECT_EQ(CellAttr(screen, 43, 23), 7);
  EXPECT_EQ(CellAttr(screen, 44, 23), 8);
  EXPECT_EQ(CellText(screen, 38, 23, 34), std::string(34, '\xDF'));
}

TEST(Viewer, BothViewsFillTheBarForTheExactPercentage) {
  const auto dir = testing::FreshDirectory("issue");
  testing::WriteIssue(dir, {NumberedArticle(40), NumberedArticle(200)});
  // Six presses bring row 7 to the top and row 23 to the bottom of the window. 58 per cent of 34
  // cells is 19.72, drawn as 20, while 57 would give 19.
  ViewerRun text_run(dir, "Down Down Down Down Down Down dump:at7 Esc");
  text_run.View(0);
  EXPECT_EQ(RowShown(text_run.At("at7").screen, 22), 23);
  EXPECT_EQ(FullCells(text_run.At("at7").screen), 20) << "23 of 40 rows: 57.5 per cent, rounded to the even 58";
  // 84 retraces move the top from row 1 to 85, so the 25-row screen ends at row 109. That row
  // counts for the percentage although the bar covers it. 54 per cent of 80 cells is 43.2, drawn
  // as 43; 55 would give 44.
  ViewerRun picture_run(dir, "hold:Down:84 wait:100 dump:at85 Esc");
  picture_run.View(1, true);
  const ScreenBytes& screen = picture_run.At("at85").screen;
  EXPECT_EQ(RowShown(screen, 1), 85);
  int full_cells = 0;
  // The picture view's bar is told by its character, not by its attribute as in the text view.
  for (int c = 1; c <= 80; ++c) full_cells += CellText(screen, c, 25, 1) == "\xB2" ? 1 : 0;
  EXPECT_EQ(full_cells, 43) << "109 of 200 rows: 54.5 per cent, rounded to the even 54";
}

TEST(Viewer, TextViewLeavesOnEnterAndIgnoresUpperCaseE) {
  const auto dir = testing::FreshDirectory("issue");
  testing::WriteIssue(dir, {NumberedArticle(40)});
  // The script has no Esc: Enter alone has to end the view. The same upper-case E opens the export
  // in the picture view.
  ViewerRun run(dir, "dump:first \"E\" dump:after Enter");
  run.View(0);
  EXPECT_FALSE(run.scripted.script_ended) << "Enter left the viewer";
  EXPECT_EQ(run.At("after").screen, run.At("first").screen) << "no prompt opened";
}

TEST(Viewer, ThePictureViewActsOnAHeldKeyEveryRetrace) {
  const auto dir = testing::FreshDirectory("issue");
  testing::WriteIssue(dir, {NumberedArticle(40)});
  // The wait after the 5 held retraces gives a key wrongly taken as still down the time to scroll
  // further. The later hold of 100 is far more than the 10 rows left to the last top row, 40 - 25
  // + 1 = 16.
  ViewerRun run(dir, "dump:first hold:Down:5 wait:200 dump:held Enter dump:enter hold:Down:100 dump:end Esc");
  run.View(0, true);
  EXPECT_EQ(RowShown(run.At("first").screen, 1), 1);
  EXPECT_EQ(RowShown(run.At("held").screen, 1), 6)
      << "one row for each of the 5 retraces; the break code then does nothing";
  EXPECT_EQ(RowShown(run.At("enter").screen, 1), 6) << "Enter does not leave the picture view";
  EXPECT_EQ(RowShown(run.At("end").screen, 1), 16) << "40 rows in a window of 25";
  EXPECT_EQ(RowShown(run.At("end").screen, 24), 39) << "row 25 is under the bar";
  EXPECT_FALSE(run.scripted.script_ended) << "Esc left the viewer";
  const ScreenBytes& screen = run.At("end").screen;
  EXPECT_EQ(CellText(screen, 1, 25, 80), std::string(80, '\xB2'));
  EXPECT_EQ(CellAttr(screen, 80, 25), 1);
}

TEST(Viewer, ThePictureViewFadesInWhenAsked) {
  const auto dir = testing::FreshDirectory("issue");
  testing::WriteIssue(dir, {NumberedArticle(30)});
  ViewerRun run(dir, "Esc");
  // View passes false for the fade, so the viewer is called directly here. The palette is saved
  // before it is blacked; without the fade the DAC would still be black at the end and differ from
  // the saved one.
  run.display.SavePalette();
  run.display.BlackPalette();
  run.viewer.ViewArticle(0, 1, 25, 30, true, view_mode::kPicture);
  EXPECT_EQ(run.machine.Dac().Entries(), run.display.SavedPalette());
}

TEST(Viewer, TextExportWritesTheHeaderAndTheRowsByteForByte) {
  const auto dir = testing::FreshDirectory("issue");
  // The attribute 0x1E must leave no trace in a text export, and the two bytes above 0x7F must
  // come through unconverted. The empty third line still makes a full row of blanks.
  auto article = FixtureArticle::FromText("Intro", "Ann", "Test", "ART", {"first line", "\xDB\xB0 second", ""}, 0x1E);
  testing::WriteIssue(dir, {NumberedArticle(5), article});
  // Enter straight after the prompt opens takes the name already in the field, article.txt.
  ViewerRun run(dir, "\"e\" dump:prompt Enter dump:written Esc");
  run.View(1);
  const auto& prompt = run.At("prompt").screen;
  EXPECT_EQ(CellText(prompt, 14, 9, 15), "Enter filename:");
  EXPECT_EQ(CellText(prompt, 27, 11, 24), "...press esc to abort...");
  // Rows are exported at their full 80 columns, trailing blanks included: 10 characters and 70
  // blanks here, 9 and 71 in the second row.
  const std::string pad(70, ' ');
  EXPECT_EQ(FileContents(dir / "article.txt"),
            "VESK Magazine - issue x005\r\n"
            "Article: Intro\r\n"
            "Author : Ann\r\n"
            "https://vesk.example.org/\r\n"
            "-------------------------------------------------------------\r\n"
            "\r\n"
            "first line" + pad + "\r\n"
            "\xDB\xB0 second" + std::string(71, ' ') + "\r\n" +
            std::string(80, ' ') + "\r\n");
  EXPECT_EQ(RowShown(run.At("written").screen, 6), 0) << "the article's own first row";
  EXPECT_EQ(CellText(run.At("written").screen, 1, 6, 10), "first line") << "the page drawn again";
}

TEST(Viewer, TheTextExportFillsItsBarInsideTheBox) {
  const auto dir = testing::FreshDirectory("issue");
  testing::WriteIssue(dir, {NumberedArticle(3), NumberedArticle(4)});
  // The script is empty because no key is read: the export is called without the viewer or its
  // prompt.
  ViewerRun run(dir, "");
  DataFile data(run.machine, "ExportText");
  // False is the result of an export that worked; the file is checked below.
  EXPECT_FALSE(run.export_prompt.WriteExport(kTextExport, "out.txt", data, run.index.Record(1)));
  const ScreenBytes& screen = run.machine.Screen();
  EXPECT_EQ(CellText(screen, 12, 8, 55).substr(0, 2), "\xDC\xDB") << "the box";
  // The bar is 51 cells, columns 14 to 64, with a blank kept on either side inside the box.
  EXPECT_EQ(CellText(screen, 13, 10, 53), std::string(1, ' ').append(51, '\xB1').append(1, ' ')) << "full at the end";
  EXPECT_EQ(CellAttr(screen, 14, 10), 15);
  EXPECT_EQ(CellAttr(screen, 64, 10), 15);
  // Each row takes 82 bytes, its 80 characters and CR LF, so the four rows add 328 to the header.
  EXPECT_EQ(FileContents(dir / "out.txt").size(), ExportHeader("Rows", "Ann", ViewerRun::kWebAddress).size() + 4 * 82)
      << "4 rows";
}

TEST(Viewer, TheAnsiExportLeavesTheScreenAsItWas) {
  const auto dir = testing::FreshDirectory("issue");
  testing::WriteIssue(dir, {NumberedArticle(3), NumberedArticle(4)});
  ViewerRun run(dir, "");
  // The screen is copied before the export, as the comparison needs its earlier state.
  const ScreenBytes before = run.machine.Screen();
  DataFile data(run.machine, "ExportAnsi");
  EXPECT_FALSE(run.export_prompt.WriteExport(kAnsiExport, "out.ans", data, run.index.Record(1)));
  EXPECT_EQ(run.machine.Screen(), before) << "no box and no bar";
}

TEST(Viewer, ABodyWithBytesAfterItsLastRowExportsTheWholeRows) {
  const auto dir = testing::FreshDirectory("issue");
  std::vector<std::uint8_t> body = NumberedArticle(2, 0x1E).body;
  // The body is 330 bytes, two rows of 160 and a rest of 10. Exported as cells, the rest would
  // show as characters 0xFE, which the rows' own text does not contain.
  body.resize(body.size() + 10, 0xFE);
  testing::WriteIssue(dir, {{"Partial", "Ann", "Test", "ART", body}, NumberedArticle(1, 0xFE)});
  ViewerRun run(dir, "\"e\" Enter Esc");
  run.View(0);
  const std::string text = FileContents(dir / "article.txt");
  EXPECT_TRUE(text.ends_with("row 1" + std::string(75, ' ') + "\r\nrow 2" + std::string(75, ' ') + "\r\n")) << text;
  EXPECT_EQ(text.find('\xFE'), std::string::npos) << "nothing of the bytes after the rows";
}

TEST(Viewer, LeavingThePromptWithEscOrAnEmptyNameWritesNothing) {
  const auto dir = testing::FreshDirectory("issue");
  testing::WriteIssue(dir, {NumberedArticle(20)});
  // The first two openings are left with Esc. In the third C-y empties the field, so Enter
  // confirms an empty name.
  ViewerRun run(dir, "\"e\" Esc \"e\" Esc \"e\" C-y Enter dump:after Esc");
  run.View(0);
  EXPECT_EQ(RowShown(run.At("after").screen, 6), 1) << "the page drawn again";
  // Each of the prompt's own keys but Enter, which ends every field, is added
  // once at each of the three openings, and nothing else.
  const std::string& ends = run.edit.Settings().exit_chars;
  const std::vector<BoundKey> field_keys = EditLine::Keys();
  std::size_t added = 0;
  for (const BoundKey& key : Export::PromptKeys()) {
    // Keys the edit line already handles itself are left out as well, since the prompt does not
    // add them to the exit characters.
    if (key.code == dos_key::kEnter || std::ranges::count(field_keys, key.code, &BoundKey::code) > 0) continue;
    EXPECT_EQ(std::ranges::count(ends, static_cast<char>(key.code)), 3) << key.words.key;
    ++added;
  }
  // Without this the loop above could pass by skipping every key.
  EXPECT_GT(added, 0u);
  ASSERT_FALSE(ends.empty());
  EXPECT_EQ(ends.front(), '\r');
  EXPECT_EQ(ends.size(), 1 + 3 * added) << "only the prompt's keys added";
  // The data file must be the only one left, which also rules out a file begun under another name.
  for (const auto& e : std::filesystem::directory_iterator(dir)) EXPECT_EQ(e.path().filename(), "vesk.dat");
}

TEST(Viewer, AFailedExportSaysWhyAndTheViewerGoesOn) {
  const auto dir = testing::FreshDirectory("issue");
  testing::WriteIssue(dir, {NumberedArticle(20)});
  // C-y clears the suggested name before the path is typed. Space answers the failure message, and
  // the Down after it must reach the viewer.
  ViewerRun run(dir, "\"e\" C-y \"no-such-dir/a.txt\" Enter dump:failed Space dump:after Down dump:down Esc");
  run.View(0);
  const auto& failed = run.At("failed").screen;
  EXPECT_EQ(CellText(failed, 14, 9, 38), "cannot create the file: path not found");
  EXPECT_EQ(CellText(failed, 27, 11, 26), "...press a key to go on...");
  EXPECT_EQ(RowShown(run.At("after").screen, 8), 3) << "the page drawn again";
  EXPECT_EQ(RowShown(run.At("down").screen, 6), 2) << "the viewer goes on";
  EXPECT_FALSE(std::filesystem::exists(dir / "no-such-dir"));
}

// On a board the prompt asks for no name: it says exports are off, in the
// failure's place, and Enter only goes on.
TEST(Viewer, OnABoardTheExportSaysExportsAreOffAndWritesNothing) {
  const auto dir = testing::FreshDirectory("issue");
  testing::WriteIssue(dir, {NumberedArticle(20)});
  // Enter here answers the notice. Had a name field opened instead, the same key would have
  // written article.txt, which the directory check at the end would find.
  ViewerRun run(dir, "\"e\" dump:off Enter dump:after Down dump:down Esc", ExportDestination::Off);
  run.View(0);
  const auto& off = run.At("off").screen;
  EXPECT_EQ(CellText(off, 14, 9, 30), "Exports are off on this board.");
  EXPECT_EQ(CellText(off, 27, 11, 26), "...press a key to go on...");
  EXPECT_EQ(RowShown(run.At("after").screen, 8), 3) << "the page drawn again";
  EXPECT_EQ(RowShown(run.At("down").screen, 6), 2) << "the viewer goes on";
  for (const auto& e : std::filesystem::directory_iterator(dir)) EXPECT_EQ(e.path().filename(), "vesk.dat");
}

TEST(Viewer, AnExistingFileSurvivesAFailedExport) {
  const auto dir = testing::FreshDirectory("issue");
  testing::WriteIssue(dir, {NumberedArticle(20)});
  // The temporary stream closes at the end of this statement, so the old text is on disk before
  // the export starts.
  std::ofstream(dir / "article.txt") << "the old article";
  ViewerRun run(dir, "\"e\" Enter dump:failed Space Esc");
  {
    // The 20 rows alone need 20 * 82 = 1640 bytes, so writing fails part of the way through, not
    // at the start. The data file is larger than the limit too and has to be written before it
    // applies.
    const testing::FileSizeLimit full_disk(1000);  // the header and a few rows fit
    run.View(0);
  }
  EXPECT_EQ(CellText(run.At("failed").screen, 14, 9, 48),
            "cannot write the file: disk full or not writable");
  // The old text can survive a failure in mid-write only if the file is not touched until the new
  // one is complete; the partial file must be gone as well.
  EXPECT_EQ(FileContents(dir / "article.txt"), "the old article");
  EXPECT_FALSE(std::filesystem::exists(dir / "article.txt.vesk-partial"));
}

TEST(Viewer, ThePictureViewExportsAnsiWithTheEKey) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> attrs;  // of the first cells; the rest take the last
    std::string body;
  };
  // Seven letters and 73 blanks make the 80 columns. Unlike the text export, no line break follows
  // the row.
  const std::string blanks(73, ' ');
  const std::vector<Case> cases = {
      {"all attribute 7", {0x07}, "abcdefg" + blanks},
      {"0x1E twice, 0x9F, then 0x07 and 0x17",
       {0x07, 0x07, 0x1E, 0x1E, 0x9F, 0x07, 0x17},
       "ab\x1b[1;33m\x1b[44m" "cd\x1b[1;37m" "e\x1b[0;37m\x1b[40m" "f\x1b[0;37m\x1b[44m" "g" + blanks},
  };
  for (const Case& c : cases) {
    const auto dir = testing::FreshDirectory("issue");
    auto picture = FixtureArticle::FromText("Art", "Bo", "Ansi", "ANS", {"abcdefg"});
    // Each cell is a character byte and then its attribute, so cell i has its attribute at 2i + 1.
    // The min repeats the last listed attribute to the end of the row.
    for (std::size_t i = 0; i < kColumns; ++i) picture.body[i * 2 + 1] = c.attrs[std::min(i, c.attrs.size() - 1)];
    testing::WriteIssue(dir, {picture});
    ViewerRun run(dir, "\"E\" dump:prompt Enter dump:written Esc");
    run.View(0, true);
    EXPECT_EQ(CellText(run.At("prompt").screen, 14, 9, 15), "Enter filename:") << c.what;
    EXPECT_EQ(FileContents(dir / "article.ans"),
              "VESK Magazine - issue x005\r\n"
              "Article: Art\r\n"
              "Author : Bo\r\n"
              "https://vesk.example.org/\r\n"
              "-------------------------------------------------------------\r\n"
              "\r\n" + c.body)
        << c.what;
    EXPECT_EQ(CellText(run.At("written").screen, 1, 1, 7), "abcdefg") << "the page drawn again";
  }
}

TEST(Viewer, EscStillHeldFromThePromptDoesNotLeaveThePicture) {
  const auto dir = testing::FreshDirectory("issue");
  testing::WriteIssue(dir, {NumberedArticle(40)});
  // The held Esc closes the prompt and is still down when the picture view resumes; it must count
  // for the prompt only. At the end one Esc closes the second prompt and the next one leaves the
  // view.
  ViewerRun run(dir, "\"E\" hold:Esc:10 dump:closed Down dump:down \"E\" Esc Esc");
  run.View(0, true);
  // The snapshot is counted first because At throws for a name that was never dumped, which is
  // what a view left too early would cause.
  ASSERT_EQ(run.scripted.snapshots.count("down"), 1u) << "the picture view went on after the prompt";
  EXPECT_EQ(RowShown(run.At("closed").screen, 1), 1);
  EXPECT_EQ(RowShown(run.At("down").screen, 1), 2) << "a fresh press acts at once";
  EXPECT_FALSE(run.scripted.script_ended) << "a fresh Esc after a prompt leaves";
  EXPECT_FALSE(std::filesystem::exists(dir / "article.ans"));
}

TEST(Viewer, ABodyBeyondTheEndOfTheFileEndsTheProgram) {
  const auto dir = testing::FreshDirectory("issue");
  auto bytes = testing::IssueBytes({NumberedArticle(20)});
  bytes[98 + 2] = 0x7F;  // Offset of record 0 far past the end
  testing::WriteDataFile(dir, bytes);
  ViewerRun run(dir, "Esc");
  // The index was already loaded by ViewerRun's constructor, outside this block: the bad offset is
  // expected to show only when the body is read. The halt arrives as an exception, so the test can
  // check its cause and exit code.
  try {
    run.View(0);
    FAIL() << "the viewer read past the end of the file";
  } catch (const ProgramHalt& halt) {
    EXPECT_EQ(halt.cause, ProgramHalt::Cause::RunError);
    EXPECT_EQ(halt.exit_code, dos_error::kDiskRead);
  }
}

}  // namespace
}  // namespace vesk
