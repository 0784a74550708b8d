// vesk-pack's commands on small issues: building from a manifest, the one line
// for bad input, check naming every planted fault, extract and fonts.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "format/article_record.h"
#include "format/font_layout.h"
#include "format/sections.h"
#include "frontends/render/vga_renderer.h"
#include "platform/builtin_font.h"
#include "platform/vga_dac.h"
#include "tests/support/file_contents.h"
#include "tests/support/issue_writer.h"
#include "tests/support/magazine_run.h"
#include "tests/support/png_image.h"
#include "tests/tools/pack_folder.h"
#include "tools/vesk-pack/ansi_source.h"
#include "tools/vesk-pack/commands.h"
#include "tools/vesk-pack/font_source.h"
#include "tools/vesk-pack/issue_music.h"
#include "tools/vesk-pack/pack_error.h"
#include "tools/vesk-pack/printable.h"

namespace vesk::pack {
namespace {

using vesk::testing::FixtureArticle;
using vesk::testing::Image;
using vesk::testing::ReadPng;

// A record of each source type: 0 a text with a colour, 1 a picture with
// SAUCE, 2 raw cells in two lists at once.
constexpr const char* kSourceRecords = R"(
[[article]]
title = "Hello"
author = "Ed"
category = "News"
kind = "EDIT"
source = "a.txt"
attribute = 11
[[article]]
category = "Art"
kind = "ANSI"
source = "p.ans"
[[article]]
title = "Cells"
author = "Ed"
category = "Raw"
kind = "ARTUT"
source = "c.bin"
)";
// Has to name the kinds used in kSourceRecords: AllSections reads this list, not the manifest
// text, to tell which sections are already filled. A kind left out would add at least one record
// and change the count BuiltIssue expects.
constexpr std::string_view kSourceKinds[] = {"EDIT", "ANSI", "ARTUT"};

// The records above, then a text for each section none of them fills.
std::string AllSections() {
  std::string manifest = kSourceRecords;
  for (const Section& s : kSections) {
    // A kind fills each section whose word occurs anywhere in it, so ARTUT covers both ART and
    // TUT. With EDIT and ANSI that leaves INTER, PAST and ABOUT, three texts that bring the issue
    // to six records.
    const auto fills = [&](std::string_view kind) { return kind.find(s.kind_word) != std::string_view::npos; };
    if (std::ranges::any_of(kSourceKinds, fills)) continue;
    manifest += "[[article]]\ntitle = \"" + std::string(s.name) + "\"\nauthor = \"Ed\"\ncategory = \"x\"\nkind = \"" +
                std::string(s.kind_word) + "\"\nsource = \"a.txt\"\n";
  }
  return manifest;
}

std::string Picture() {
  std::string ansi = "\x1b[1;33;44mHello\x1b[0m\r\n\x1b[5;31m\xDB\xDB\x1b[10C\x1b[32mgreen";
  // Exports one blank row of 80 two-byte cells just to obtain a well-formed SAUCE record; the last
  // 129 bytes are cut off it and put behind the hand-written picture.
  auto sauce = ExportAnsi(std::vector<std::uint8_t>(160, ' '), "From Sauce", "Sauce Author");
  ansi += std::string(sauce.end() - 129, sauce.end());  // 1Ah and the record
  return ansi;
}

std::filesystem::path BuiltIssue(const std::string& name) {
  const auto dir = Folder(name, AllSections(),
                          {{"a.txt", "Hello |15world\n"}, {"p.ans", Picture()}, {"c.bin", std::string(320, '\x41')}});
  const auto r = Pack({"build", (dir / "manifest.toml").string(), "-o", (dir / "vesk.dat").string()});
  // Failures are reported with EXPECT because gtest's ASSERT macros return without a value, which
  // a function returning the folder cannot do. Callers therefore go on with the folder even when
  // the build failed.
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "vesk-pack: built " + (dir / "vesk.dat").string() + ": 6 records, 17 fonts, " +
                       std::to_string(std::filesystem::file_size(dir / "vesk.dat")) + " bytes, 3 warnings\n")
      << "its kinds ART, ARTUT and ANSI tell three";
  return dir;
}

TEST(VeskPack, BuildsWhatTheReaderLoadsAndCheckFindsItClean) {
  const auto dir = BuiltIssue("build");
  const auto listed = Pack({"list", (dir / "vesk.dat").string()});
  EXPECT_EQ(listed.exit_code, 0);
  // Record 2 has neither title nor author in the manifest, so finding both here shows that they
  // came from the picture's SAUCE record.
  EXPECT_NE(listed.out.find("  2  ANSI   From Sauce                      Sauce Author"), std::string::npos) << listed.out;
  EXPECT_NE(listed.out.find("articles, tutors"), std::string::npos) << "ARTUT shows in two lists";
  EXPECT_NE(listed.out.find(" 17  Font 17"), std::string::npos);
  const auto checked = Pack({"check", (dir / "vesk.dat").string()});
  EXPECT_EQ(checked.exit_code, 0) << checked.out;
  EXPECT_EQ(checked.out, "vesk-pack: " + (dir / "vesk.dat").string() + ": no problems (6 records, 17 fonts, " +
                             std::to_string(std::filesystem::file_size(dir / "vesk.dat")) +
                             " bytes; no module beside it: the magazine runs silent)\n");
  std::vector<std::filesystem::path> left;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    if (e.path().filename().string().starts_with(".")) left.push_back(e.path());
  }
  EXPECT_TRUE(left.empty()) << "no temporary file is left behind";
}

TEST(VeskPack, AnAnsiPictureBuiltAndExtractedImportsToTheSameCells) {
  const auto dir = BuiltIssue("roundtrip");
  const auto first = ImportAnsi(ReadInputFile(dir / "p.ans", kSourceLimit), "p.ans");
  ASSERT_EQ(Pack({"extract", (dir / "vesk.dat").string(), "2", "-o", (dir / "back.ans").string()}).exit_code, 0);
  const auto again = ImportAnsi(ReadInputFile(dir / "back.ans", kSourceLimit), "back.ans");
  // Compared as imported cells and not as file bytes, since different escape sequences can draw
  // the same picture.
  EXPECT_EQ(again.cells, first.cells);
  ASSERT_TRUE(again.sauce);
  EXPECT_EQ(again.sauce->title, "From Sauce");
  // The extension of the output picks the form: .bin gives the stored cells byte for byte, .txt
  // the characters without colours, .ans and .png a picture. In the text the |15 of a.txt is
  // therefore gone.
  ASSERT_EQ(Pack({"extract", (dir / "vesk.dat").string(), "3", "-o", (dir / "c.bin.bin")}).exit_code, 0);
  EXPECT_EQ(ReadInputFile(dir / "c.bin.bin", kSourceLimit), ReadInputFile(dir / "c.bin", kSourceLimit));
  ASSERT_EQ(Pack({"extract", (dir / "vesk.dat").string(), "1", "-o", (dir / "a.out.txt")}).exit_code, 0);
  const auto text = ReadInputFile(dir / "a.out.txt", kSourceLimit);
  EXPECT_EQ(std::string(text.begin(), text.end()), "Hello world\n");
  ASSERT_EQ(Pack({"extract", (dir / "vesk.dat").string(), "2", "-o", (dir / "p.png")}).exit_code, 0);
  EXPECT_GT(std::filesystem::file_size(dir / "p.png"), 100u);
  for (const char* name : {"nope/p.png", "nope/p.ans"}) {
    const auto r = Pack({"extract", (dir / "vesk.dat").string(), "2", "-o", (dir / name).string()});
    EXPECT_EQ(r.exit_code, 1) << name;
    EXPECT_NE(r.err.find("cannot be written"), std::string::npos) << r.err;
  }
  // A record number is the whole argument: "1x" is not record 1; records count from 1.
  for (const char* number : {"1x", " 1", "", "0", "7"}) {
    // The issue has six records, so 7 is the first number past the end.
    const auto r = Pack({"extract", (dir / "vesk.dat").string(), number, "-o", (dir / "n.ans").string()});
    EXPECT_EQ(r.exit_code, 1) << "'" << number << "'";
    EXPECT_NE(r.err.find("there is no record"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "n.ans")) << "'" << number << "'";
  }
}

// A downloaded issue's folder with links planted at the temporary names the
// writers once used: every output still goes in place, no link is followed, and
// a replaced file keeps its permission bits.
TEST(VeskPack, OutputsFollowNoPlantedLinkAndKeepTheirPermissions) {
  const auto dir = BuiltIssue("planted");
  const auto victim = vesk::testing::FreshDirectory("home") / ".profile";
  WriteText(victim, "the user's start-up file");
  for (const char* planted : {".p.png.tmp", "a.out.txt.vesk-partial", "c.dat.vesk-partial"}) {
    std::filesystem::create_symlink(victim, dir / planted);
  }
  WriteText(dir / "a.out.txt", "private");
  // The output already exists with owner-only access. A file created afresh in its place would
  // take the default mode, so finding 0600 afterwards shows that the bits were kept.
  std::filesystem::permissions(dir / "a.out.txt", std::filesystem::perms(0600));
  const std::string data = (dir / "vesk.dat").string();
  ASSERT_EQ(Pack({"extract", data, "2", "-o", (dir / "p.png").string()}).exit_code, 0);
  ASSERT_EQ(Pack({"extract", data, "1", "-o", (dir / "a.out.txt").string()}).exit_code, 0);
  ASSERT_EQ(Pack({"build", (dir / "manifest.toml").string(), "-o", (dir / "c.dat").string()}).exit_code, 0);
  EXPECT_EQ(vesk::testing::FileContents(victim), "the user's start-up file");
  EXPECT_EQ(vesk::testing::FileContents(dir / "a.out.txt"), "Hello world\n");
  EXPECT_EQ(std::filesystem::status(dir / "a.out.txt").permissions(), std::filesystem::perms(0600));
  EXPECT_EQ(vesk::testing::FileContents(dir / "c.dat"), vesk::testing::FileContents(dir / "vesk.dat"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / ".p.png.tmp"));
}

TEST(VeskPack, APictureOfAnotherSauceWidthIsCroppedWithANoteNamingItsFileAndWidth) {
  auto sauce = ExportAnsi(std::vector<std::uint8_t>(160, ' '), "Wide", "Artist");
  // The record is the last 128 bytes, so 32 from the end is its offset 96. The field is two bytes,
  // low byte first, and 160 fits in the low one.
  sauce[sauce.size() - 32] = 160;  // TInfo1, the width in columns
  // The 160 blocks fill one row at the declared width, which puts the W at the start of row two.
  // At 80 columns it would fall on row three, and the extracted body would be 480 bytes, not 320.
  const std::string wide = std::string(160, '\xDB') + "W" + std::string(sauce.end() - 129, sauce.end());
  const auto dir = Folder("wide", "[[article]]\ncategory = \"Art\"\nkind = \"ANSI\"\nsource = \"w.ans\"\n", {{"w.ans", wide}});
  const auto r = Pack({"build", (dir / "manifest.toml").string(), "-o", (dir / "vesk.dat").string()});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.err.find("vesk-pack: note: " + (dir / "w.ans").string() +
                       ": SAUCE gives a width of 160 columns; laid out at that width, its first 80 columns kept\n"),
            std::string::npos)
      << r.err;
  ASSERT_EQ(Pack({"extract", (dir / "vesk.dat").string(), "1", "-o", (dir / "w.bin").string()}).exit_code, 0);
  const auto cells = ReadInputFile(dir / "w.bin", kSourceLimit);
  ASSERT_EQ(cells.size(), 320u);
  // Offset 158 is the 80th column of the first row (79 times 2), the last one kept; offset 160
  // opens the second row.
  EXPECT_EQ(cells[158], 0xDB);
  EXPECT_EQ(cells[160], 'W');
}

// The stacked frames of a body as the renderer draws them, 25 rows a frame.
Image RenderedBody(std::span<const std::uint8_t> body, bool ice) {
  const int rows = static_cast<int>(body.size() / kRowBytes);
  Image image{kPictureWidth, rows * kCellHeight, {}};
  std::vector<Pixel> frame_pixels(kPictureWidth * kPictureHeight);
  // The renderer draws one screen of 25 rows at a time, so a longer body is cut into screens. For
  // 30 rows the second pass copies 5 rows and appends the pixels of those 5 alone, leaving out the
  // empty rest of its screen.
  for (int first = 0; first < rows; first += kRows) {
    ScreenBytes screen{};
    const int count = std::min(kRows, rows - first);
    std::copy_n(body.begin() + first * kRowBytes, count * kRowBytes, screen.begin());
    RenderFrame({screen, Mode3Palette(), BuiltinFont(), CursorShape{0x20, 0}, 0, 0, true, false, ice}, frame_pixels);
    image.pixels.insert(image.pixels.end(), frame_pixels.begin(),
                        frame_pixels.begin() + count * kCellHeight * kPictureWidth);
  }
  return image;
}

// A picture drawn for iCE colours: blink in its SGR means a bright background.
// 30 rows, so that the PNG takes a second frame.
std::string IcePicture() {
  // A and B carry the blink attribute and C does not, so C is the control that must look the same
  // in both renderings.
  std::string ansi = "\x1b[0;5;41;37mAB\x1b[0;44mC";
  // Row 0 is already written, so 29 line breaks put Z at the start of row 29, the fifth row of the
  // second screen.
  for (int row = 1; row < 30; ++row) ansi += "\r\n";
  ansi += "\x1b[5;42mZ";
  auto sauce = ExportAnsi(std::vector<std::uint8_t>(160, ' '), "Ice", "Artist");
  std::string record(sauce.end() - 129, sauce.end());  // 1Ah and the record
  // The string begins with the 1Ah byte, so offset 105 of the record is at 106 here.
  record[1 + 105] = '\x01';                             // TFlags bit 0: iCE colours
  return ansi + record;
}

TEST(VeskPack, APngExtractIsTheRenderersPictureAndIceShowsBrightBackgrounds) {
  const auto dir = Folder("ice", "[[article]]\ncategory = \"Art\"\nkind = \"ANSI\"\nsource = \"ice.ans\"\n",
                          {{"ice.ans", IcePicture()}});
  const auto built = Pack({"build", (dir / "manifest.toml").string(), "-o", (dir / "vesk.dat").string()});
  ASSERT_EQ(built.exit_code, 0) << built.err;
  EXPECT_NE(built.err.find("ice.ans: drawn for iCE colours (SAUCE flag)"), std::string::npos) << built.err;
  const std::string data = (dir / "vesk.dat").string();
  ASSERT_EQ(Pack({"extract", data, "1", "-o", (dir / "cells.bin").string()}).exit_code, 0);
  ASSERT_EQ(Pack({"extract", data, "1", "-o", (dir / "blink.png").string()}).exit_code, 0);
  ASSERT_EQ(Pack({"extract", data, "1", "--ice", "-o", (dir / "ice.png").string()}).exit_code, 0);
  // The expected images are drawn from these extracted cells, so the PNGs are compared with a
  // direct rendering of the same bytes, once for each value of the ice argument.
  const auto body = ReadInputFile(dir / "cells.bin", kSourceLimit);
  ASSERT_EQ(body.size(), 30u * kRowBytes);
  const auto blink = ReadPng(dir / "blink.png");
  const auto ice = ReadPng(dir / "ice.png");
  ASSERT_TRUE(blink && ice);
  EXPECT_TRUE(*blink == RenderedBody(body, false));
  EXPECT_TRUE(*ice == RenderedBody(body, true));
  // The top left pixel of a cell is background in the built-in 'A', 'C' and 'Z'.
  const auto background = [](const Image& image, int column, int row) {
    // Picks the pixel at the cell's top left corner out of the row-by-row image: the full pixel
    // rows above it, then the cells to its left. A glyph with ink in that corner would give the
    // foreground instead.
    return image.pixels[static_cast<std::size_t>(row * kCellHeight) * kPictureWidth + column * kCellWidth];
  };
  struct Case {
    int column, row;
    Pixel blinking, drawn;
  };
  // With blink taken as brightness, background 4 moves to 12, so AA0000 becomes FF5555, and 2
  // moves to 10, so 00AA00 becomes 55FF55. C at column 2 keeps 0000AA in both.
  for (const Case c :
       {Case{0, 0, 0xAA0000, 0xFF5555}, Case{2, 0, 0x0000AA, 0x0000AA}, Case{0, 29, 0x00AA00, 0x55FF55}}) {
    SCOPED_TRACE(c.column + c.row * kColumns);
    EXPECT_EQ(background(*blink, c.column, c.row), c.blinking);
    EXPECT_EQ(background(*ice, c.column, c.row), c.drawn);
  }
  // The refused output is the picture's own source, which preview reads next, so the refusal has
  // to come before anything is written to it.
  const auto refused = Pack({"extract", data, "1", "--ice", "-o", (dir / "ice.ans").string()});
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_NE(refused.err.find("--ice is for .png pictures"), std::string::npos) << refused.err;
  ASSERT_EQ(Pack({"preview", (dir / "ice.ans").string(), "--ice", "-o", (dir / "preview.png").string()}).exit_code, 0);
  EXPECT_EQ(vesk::testing::FileContents(dir / "preview.png"), vesk::testing::FileContents(dir / "ice.png"))
      << "a preview of the source is the picture extract draws of its record";
}

TEST(VeskPack, APreviewInTheTerminalIsARowALineInItsColoursWithTheSourcesWarnings) {
  // The second line holds a pipe that starts no valid code: "| m" is still taken as three
  // characters, and what follows it is drawn in black on black, as the expected output shows.
  const auto dir = Folder("preview", "", {{"a.txt", "Hi |15th\xE2\x94\x82re\n|07type a | more\n"}});
  const auto r = Pack({"preview", (dir / "a.txt").string()});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  const std::string grey = "\x1b[0;37;40m";  // the rest of a row is blank in the starting colour
  // Each row is padded to 80 columns: "Hi th", the bar and "re" make 8 and leave 72; "type a " and
  // "ore" make 10 and leave 70. The bar is three bytes of UTF-8 but one column.
  EXPECT_EQ(r.out, grey + "Hi \x1b[0;1;37;40mth\xE2\x94\x82re" + grey + std::string(72, ' ') + "\x1b[0m\n" + grey +
                       "type a \x1b[0;30;40more" + grey + std::string(70, ' ') + "\x1b[0m\n");
  // The column counts source characters and not drawn ones: |07 takes 1 to 3, "type a " takes 4 to
  // 10, and the stray pipe stands at 11.
  EXPECT_TRUE(r.err.starts_with("vesk-pack: warning: " + (dir / "a.txt").string() +
                                 ": line 2, column 11: \"| m\" is no pipe code"))
      << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "that warning and no other: " << r.err;
}

TEST(VeskPack, FontsComeOutAsPsf2FilesOfTheSameGlyphs) {
  const auto dir = BuiltIssue("fonts");
  ASSERT_EQ(Pack({"fonts", (dir / "vesk.dat").string(), "-o", (dir / "out").string()}).exit_code, 0);
  const auto font = ImportFont(ReadInputFile(dir / "out" / "17-Font_17.psf", kSourceLimit), "17.psf");
  FontBytes expected;
  expected.fill(0x3C);
  EXPECT_EQ(font.glyphs, expected);
}

TEST(VeskPack, BadInputGetsOneLineNamingTheFileAndPlaceAndLeavesNoOutput) {
  struct Case {
    const char* name;
    std::string manifest;
    std::vector<std::pair<std::string, std::string>> sources;
    std::string line;  // after "vesk-pack: " and the folder
  } cases[] = {
      {"title too long", "[[article]]\ntitle = \"" + std::string(31, 'x') + "\"\nauthor = \"a\"\ncategory = \"c\"\nkind = \"ART\"\nsource = \"a.txt\"\n",
       {{"a.txt", "x"}}, "manifest.toml: line 2: title \"" + std::string(31, 'x') + "\" is longer than 30 characters"},
      {"kind too long", "[[article]]\ntitle = \"t\"\nauthor = \"a\"\ncategory = \"c\"\nkind = \"TUTORS\"\nsource = \"a.txt\"\n",
       {{"a.txt", "x"}}, "manifest.toml: line 5: kind \"TUTORS\" is longer than 5 characters"},
      {"unknown key", "[[article]]\ntitel = \"t\"\n", {}, "manifest.toml: line 2: unknown key 'titel'"},
      {"no source", "[[article]]\ntitle = \"t\"\nauthor = \"a\"\ncategory = \"c\"\nkind = \"ART\"\n", {},
       "manifest.toml: line 1: the entry has no source file"},
      {"missing source file", "[[article]]\ntitle = \"t\"\nauthor = \"a\"\ncategory = \"c\"\nkind = \"ART\"\nsource = \"gone.txt\"\n",
       {}, "manifest.toml: line 6: the source "},
      {"bin not whole rows", "[[article]]\ntitle = \"t\"\nauthor = \"a\"\ncategory = \"c\"\nkind = \"ART\"\nsource = \"c.bin\"\n",
       {{"c.bin", std::string(170, 'x')}}, "c.bin: 170 bytes are not a whole number of 160-byte rows"},
      {"no SAUCE title", "[[article]]\nauthor = \"a\"\ncategory = \"c\"\nkind = \"ANS\"\nsource = \"p.ans\"\n",
       {{"p.ans", "plain"}}, "manifest.toml: line 1: the entry has no title, and its source no SAUCE title"},
      {"TOML syntax", "[[article]\n", {}, "manifest.toml: line 1: "},
      {"attribute below 0", "[[article]]\ntitle = \"t\"\nauthor = \"a\"\ncategory = \"c\"\nkind = \"ART\"\nsource = \"a.txt\"\nattribute = -1\n",
       {{"a.txt", "x"}}, "manifest.toml: line 7: attribute must be a number from 0 to 255"},
      {"attribute past 255", "[[article]]\ntitle = \"t\"\nauthor = \"a\"\ncategory = \"c\"\nkind = \"ART\"\nsource = \"a.txt\"\nattribute = 256\n",
       {{"a.txt", "x"}}, "manifest.toml: line 7: attribute must be a number from 0 to 255"},
  };
  for (const auto& c : cases) {
    const auto dir = Folder("bad", c.manifest, c.sources);
    const auto r = Pack({"build", (dir / "manifest.toml").string(), "-o", (dir / "vesk.dat").string()});
    EXPECT_EQ(r.exit_code, 1) << c.name;
    // Joining the folder and the line as a path gives the full file name with the rest of the
    // message behind it. The start alone is compared, since some rows, such as the one on TOML
    // syntax, leave the end of the message open.
    EXPECT_TRUE(r.err.starts_with("vesk-pack: " + (dir / c.line).string())) << c.name << ": " << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.name << ": " << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "vesk.dat")) << c.name;
  }
  const auto dir = vesk::testing::FreshDirectory("fonts");
  EXPECT_EQ(Pack({"build", (dir / "none.toml").string(), "-o", (dir / "vesk.dat").string()}).err,
            "vesk-pack: " + (dir / "none.toml").string() + ": No such file or directory\n");
  EXPECT_EQ(Pack({"extract", (dir / "none.dat").string(), "1", "-o", (dir / "x.png").string()}).exit_code, 1);
  WriteText(dir / "f.fnt", std::string(4096, 'x'));
  // One below the 17 that an issue must have, so the count is what the build reports, and it names
  // the manifest without a line.
  WriteText(dir / "manifest.toml", FontEntries(16));
  EXPECT_EQ(Pack({"build", (dir / "manifest.toml").string(), "-o", (dir / "vesk.dat").string()}).err,
            "vesk-pack: " + (dir / "manifest.toml").string() + ": an issue has exactly 17 fonts, the manifest names 16\n");
}

// Writes a record field low byte first, as the file stores it: 170 becomes AA 00 00 00. The value
// goes through an unsigned type before the shift, so that a negative one gives its two's
// complement bytes. The caller must keep at + 3 inside the file.
void Put32(std::vector<std::uint8_t>& file, std::size_t at, std::int32_t v) {
  for (int i = 0; i < 4; ++i) file[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
}

// Each line of check's report (after the file's name) starts with one of
// `expected`, and each of `expected` starts exactly one line.
void ExpectExactlyReported(const std::string& out, const std::filesystem::path& file,
                           std::vector<std::string> expected) {
  const std::string prefix = file.string() + ": ";
  for (std::size_t at = 0; at < out.size();) {
    // A last line without a newline ends at the end of the text: find gives npos, which min cuts
    // to the size, and the next start then lies past it and ends the loop.
    const std::size_t end = std::min(out.find('\n', at), out.size());
    const std::string line = out.substr(at, end - at);
    at = end + 1;
    // The first entry that fits is taken, so an entry that is itself the start of another one has
    // to stand after it, or it may claim the wrong line.
    const auto found = std::ranges::find_if(expected, [&](const std::string& e) { return line.starts_with(prefix + e); });
    if (found == expected.end()) {
      ADD_FAILURE() << "reported besides: " << line;
    } else {
      // Removing the entry makes it good for one line: the same fault told twice is then reported
      // as extra. The list is the function's own copy.
      expected.erase(found);
    }
  }
  for (const auto& e : expected) ADD_FAILURE() << "not reported: " << e << "\n" << out;
}

TEST(VeskPack, CheckNamesEveryPlantedFault) {
  // Ten ART records are one more than the nine places of the articles list, and the EDIT record
  // keeps the editorial section from being reported as empty.
  std::vector<FixtureArticle> articles;
  for (int i = 0; i < 10; ++i) articles.push_back(FixtureArticle::FromText("t", "a", "c", "ART", {"row"}));
  articles.push_back(FixtureArticle::FromText("t", "a", "c", "EDIT", {"row"}));
  auto file = vesk::testing::IssueBytes(articles);
  const std::size_t size = file.size();
  // Turns a record number counted from 0 and a field offset into a file position. The report
  // counts from 1, so a change to record(0, ...) is told as record 1.
  const auto record = [](std::size_t n, int field) { return n * record_layout::kBytes + static_cast<std::size_t>(field); };
  Put32(file, record(0, record_layout::kSize), 170);
  Put32(file, record(1, record_layout::kOffset), 50);
  // The body is 160 bytes, so starting 100 before the end takes it 60 past the end.
  Put32(file, record(2, record_layout::kOffset), static_cast<std::int32_t>(size - 100));
  // The font area is 17 fonts of 4096 bytes and then 17 names of 13 bytes, a length byte and 12
  // characters, 221 in all. Starting 80 bytes before it, the 160-byte body runs 80 bytes into the
  // first font.
  Put32(file, record(3, record_layout::kOffset), static_cast<std::int32_t>(size - 221 - 17 * 4096 - 80));
  file[record(4, record_layout::kTitle.offset)] = 31;
  file[record(5, record_layout::kKind.offset)] = 9;
  file[size - 221 + 13 * 2] = 0;   // font 3's name
  file[size - 13] = 13;            // font 17's name
  // The first body begins with the signature, right where the index ends.
  std::ranges::copy(record_layout::kSignature, file.begin() + 11 * record_layout::kBytes);
  const auto dir = vesk::testing::FreshDirectory("broken");
  vesk::testing::WriteDataFile(dir, file);
  const auto r = Pack({"check", (dir / "vesk.dat").string()});
  EXPECT_EQ(r.exit_code, 1);
  // The phantom's numbers are text cells read as integers: blanks in attribute 07 are the bytes 20
  // 07 20 07, low byte first 07200720h, or 119539488. Taken for both offset and size, that ends at
  // 239078976. The index with the phantom in it ends at 12 times 106, 1272, past the first body's
  // start at 1166.
  ExpectExactlyReported(r.out, dir / "vesk.dat", {
           "record 12: a phantom record: the signature's 9 bytes at 1166 lie in the body of record 1",
           // The phantom's fields are the first body's bytes, and the index it lengthens covers that body.
           "record 12: author length byte 32 is over the field's 30",
           "record 12: kind length byte 32 is over the field's 5",
           "record 12: Size 119539488 is not a whole number of 160-byte rows",
           "record 12: the body (119539488 to 239078976) runs past the end of the file",
           "record 1: the body starts at 1166, inside the index (which ends at 1272)",
           "record 1: Size 170 is not a whole number of 160-byte rows",
           // Its body pointed back over its own place: told as inside the index, not as a phantom of itself.
           "record 2: the body starts at 50, inside the index",
           "record 3: the body (",
           "record 4: the body runs into the font area",
           "record 5: title length byte 31 is over the field's 30",
           "record 6: kind length byte 9 is over the field's 5",
           "font 3: the name is empty",
           "font 17: name length byte 13 is over the field's 12",
           "section articles: 10 articles overflow the list's 9 places",
           "section feature: no article has a kind containing INTER",
           "section ansi art: no article has a kind containing ANS",
           "section tutors: no article has a kind containing TUT",
           "section from the past: no article has a kind containing PAST",
           "section about: no article has a kind containing ABOUT",
       });
  // The helper compares the start of a line alone, and here the start is followed by positions, so
  // the end of the message is looked for separately.
  EXPECT_NE(r.out.find("record 3: the body ("), std::string::npos);
  EXPECT_NE(r.out.find("runs past the end of the file"), std::string::npos);
}

// Every field, count and place at the most check allows: 256 records, each
// list exactly full, fields at their length, the first body right at the
// index's end and the last right at the font area, names of 12: nothing told.
TEST(VeskPack, CheckFindsNothingAtEveryLimit) {
  const auto of = [](std::size_t count, const char* kind) {
    return std::vector<FixtureArticle>(count, FixtureArticle::FromText(std::string(30, 'T'), std::string(30, 'A'),
                                                                       std::string(20, 'C'), kind, {"row"}));
  };
  std::vector<FixtureArticle> articles;
  // The 212 NEWS records, whose kind contains no section's word, top up the other 44 to 256
  // without adding to a list. One more ART record would overflow its nine places.
  for (const auto& [count, kind] : {std::pair{9, "ART"}, std::pair{11, "ANS"}, std::pair{20, "TUT"}, std::pair{1, "EDIT"},
                                    std::pair{1, "INTER"}, std::pair{1, "PAST"}, std::pair{1, "ABOUT"},
                                    std::pair{212, "NEWS"}}) {
    const auto some = of(static_cast<std::size_t>(count), kind);
    articles.insert(articles.end(), some.begin(), some.end());
  }
  ASSERT_EQ(articles.size(), record_layout::kMaxRecords);
  auto fonts = vesk::testing::FixtureFonts();
  for (auto& font : fonts) font.name = std::string(12, 'F');
  const auto dir = vesk::testing::FreshDirectory("limits");
  const auto issue = vesk::testing::WriteIssue(dir, articles, fonts);
  const auto bytes = vesk::testing::FileContents(issue);
  const auto offset = [&](std::size_t n) {
    std::int32_t v = 0;
    // Copied out byte by byte because records are 106 bytes long, so the field also falls on
    // addresses not aligned for an integer.
    std::memcpy(&v, bytes.data() + n * record_layout::kBytes + record_layout::kOffset, 4);
    return v;
  };
  // Makes sure the fixture really touches both limits before check is asked: the first body starts
  // at 256 times 106, 27136, and the last one ends where the fonts begin. With a gap in the layout
  // the case would pass without testing the edges.
  ASSERT_EQ(offset(0), static_cast<std::int32_t>(articles.size() * record_layout::kBytes)) << "the index's end";
  ASSERT_EQ(offset(articles.size() - 1) + kRowBytes, static_cast<std::int32_t>(bytes.size() - font_layout::kAreaBytes))
      << "the font area";
  const auto r = Pack({"check", issue.string()});
  EXPECT_TRUE(r.out.starts_with("vesk-pack: " + issue.string() + ": no problems (256 records, 17 fonts, ")) << r.out;
  EXPECT_EQ(std::ranges::count(r.out, '\n'), 1) << r.out;
  EXPECT_EQ(r.exit_code, 0);
}

// The modules beside an issue, as check tells them: none at all is a note (the
// magazine runs silent, a choice); a set with holes, or a file that is no
// module, a warning naming the file and when it would play.
TEST(VeskPack, CheckNamesMissingAndUnplayableModulesBesideTheIssue) {
  const auto placeholder = [](std::size_t k) {
    const auto bytes = PlaceholderModule(k);
    return std::string(bytes.begin(), bytes.end());
  };
  // A 15-sample module has no signature to be known by. Its header is a 20-byte title and 15
  // sample entries of 30 bytes, which puts the song length at 470; with one more byte and 128
  // positions it comes to 600.
  std::string fifteen_samples(600, '\0');
  fifteen_samples[470] = 1;  // a song of one position, and no signature
  struct Case {
    const char* name;
    bool placeholders;     // the whole set is written first...
    std::string left_out;  // ...but this one
    std::vector<std::pair<std::string, std::string>> files;  // then these, over it or beside it
    std::vector<std::string> problems;  // after the folder
    bool silent_note = false;
  } cases[] = {
      {"the whole set", true, "", {}, {}},
      {"no module at all", false, "", {}, {}, true},
      {"a name in capitals", true, "free.mod", {{"FREE.MOD", placeholder(2)}}, {}},
      {"a 15-sample module", true, "", {{"free.mod", fifteen_samples}}, {}},
      {"one missing", true, "free.mod", {}, {"free.mod is missing: nothing plays as the music menu's \"free runner\""}},
      {"one that is no module", true, "", {{"shades.mod", "not a module"}},
       {"shades.mod is no module the reader plays (no ProTracker signature, nor a 15-sample module's song length): "
        "nothing plays as the music menu's \"shades of noise\""}},
      {"one a byte short of its signature", true, "", {{"1.mod", placeholder(5).substr(0, 1083)}},
       {"1.mod is no module the reader plays"}},
  };
  for (const auto& c : cases) {
    const auto dir = BuiltIssue("music");
    // The index pairs file name and placeholder, so kIssueModules and PlaceholderModule have to
    // run in the same order. With placeholders false the loop is skipped and the folder gets no
    // module from it.
    for (std::size_t k = 0; c.placeholders && k < std::size(kIssueModules); ++k) {
      if (kIssueModules[k].file != c.left_out) WriteText(dir / kIssueModules[k].file, placeholder(k));
    }
    // These come after the set, so a name that is already there is overwritten. The case in
    // capitals leaves free.mod out first, so that check has to find FREE.MOD for it. The 1083
    // bytes of 1.mod cut the four-byte signature at 1080 after its third byte.
    for (const auto& [name, bytes] : c.files) WriteText(dir / name, bytes);
    const auto r = Pack({"check", (dir / "vesk.dat").string()});
    std::string expected;
    for (const auto& p : c.problems) expected += (dir / p).string();
    if (c.problems.empty()) expected = "vesk-pack: " + (dir / "vesk.dat").string() + ": no problems (";
    EXPECT_EQ(r.exit_code, c.problems.empty() ? 0 : 1) << c.name << "\n" << r.out;
    EXPECT_TRUE(r.out.starts_with(expected)) << c.name << "\n" << r.out;
    EXPECT_EQ(std::ranges::count(r.out, '\n'), static_cast<long>(std::max<std::size_t>(c.problems.size(), 1)))
        << c.name << "\n" << r.out;
    EXPECT_EQ(r.out.find("the magazine runs silent") != std::string::npos, c.silent_note) << c.name << "\n" << r.out;
    EXPECT_EQ(r.err, "") << c.name;
  }
}

TEST(VeskPack, CheckReportsTooManyRecordsACutRecordAndAShortFile) {
  const auto dir = vesk::testing::FreshDirectory("many");
  vesk::testing::WriteIssue(dir, std::vector<FixtureArticle>(257, FixtureArticle::FromText("t", "a", "c", "ART", {"r"})));
  EXPECT_NE(Pack({"check", (dir / "vesk.dat").string()}).out.find("index: 257 records; the reader loads the first 256 only"),
            std::string::npos);
  // The second signature starts at 106, right after the first record; its record would need the
  // bytes up to 212, and the file ends at 200. The file is also far below the font area's 69853
  // bytes, so one file brings out both lines.
  std::vector<std::uint8_t> cut(200, 0);
  std::ranges::copy(record_layout::kSignature, cut.begin());
  std::ranges::copy(record_layout::kSignature, cut.begin() + 106);
  vesk::testing::WriteDataFile(dir, cut);
  const auto r = Pack({"check", (dir / "vesk.dat").string()});
  EXPECT_NE(r.out.find("index: a record cut off by the end of the file at 106"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("fonts: the file (200 bytes) is shorter than its index and font area"), std::string::npos) << r.out;
}

TEST(VeskPackInput, EchoedNamesShowControlBytesEscaped) {
  const struct {
    // Where digits follow an escaped byte the literal is split in two, as a hexadecimal escape in
    // C++ takes in each hex digit after it: "\x9B31" would read as one number too large for a
    // char.
    std::string text, shown;
  } cases[] = {
      {"caf\xC3\xA9 \xE2\x96\x88", "caf\xC3\xA9 \xE2\x96\x88"},   // UTF-8 stays
      {"\x1B]0;owned\x07", "\\x1b]0;owned\\x07"},                  // OSC: retitles the window
      {"a\nb\rc\x7F", "a\\x0ab\\x0dc\\x7f"},
      {"\xC2\x9B" "31m", "\\u009b31m"},                            // C1 CSI written as UTF-8
      {"\x9B" "31m", "\\x9b31m"},                                  // C1 CSI as a stray byte
      {"\xC0\x9B", "\\u001b"},                                     // ESC in an overlong form
      {"\xFF\xEF\xBF\xBD", "\\xff\xEF\xBF\xBD"},                   // malformed, then a real U+FFFD
  };
  for (const auto& c : cases) EXPECT_EQ(Printable(c.text), c.shown) << c.shown;

  // An unknown key in a downloaded manifest reaches the terminal escaped.
  const auto dir = Folder("escape", "[[article]]\n\"\\u001b]0;x\\u0007\" = 1\n", {});
  const auto r = Pack({"build", (dir / "manifest.toml").string(), "-o", (dir / "vesk.dat").string()});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("unknown key '\\x1b]0;x\\x07'"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find('\x1B'), std::string::npos);
}

TEST(VeskPackInput, HugeInputsGetOneLineAndExitOneBeforeTheyFillMemory) {
  const auto dir = vesk::testing::FreshDirectory("huge");
  const auto one_line_naming = [](const Ran& r, const std::string& what) {
    EXPECT_EQ(r.exit_code, 1) << what;
    EXPECT_NE(r.err.find(what), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  };
  // A gzip bomb as a font: 17 MiB of zeros packed into a few kilobytes.
  {
    // gzclose writes out the remaining data, so the braces end the pointer's life before the build
    // reads the file.
    const std::unique_ptr<gzFile_s, int (*)(gzFile)> out(gzopen((dir / "bomb.psf.gz").c_str(), "wb9"), gzclose);
    const std::vector<char> zeros(1 << 20, 0);
    // 17 blocks of 1 MiB are one more than the 16 MiB a font may take.
    for (int i = 0; i < 17; ++i) gzwrite(out.get(), zeros.data(), static_cast<unsigned>(zeros.size()));
  }
  std::string fonts;
  for (const auto& [source, why] : {std::pair{"/dev/zero", "is not a regular file"},
                                    std::pair{"bomb.psf.gz", "is larger than a font can be (16 MiB)"}}) {
    fonts.clear();
    // Names the source 17 times, the number of fonts an issue needs, so that the build does not
    // stop at the count. /dev/zero has no end, so it has to be refused by its kind and not by
    // counting its bytes.
    for (int k = 1; k <= 17; ++k) fonts += "[[font]]\nname = \"F\"\nsource = \"" + std::string(source) + "\"\n";
    WriteText(dir / "manifest.toml", fonts);
    // The --allow-outside option lets the build get as far as /dev/zero, which lies outside the
    // manifest's folder.
    one_line_naming(
        Pack({"build", (dir / "manifest.toml").string(), "-o", (dir / "vesk.dat").string(), "--allow-outside"}), why);
    EXPECT_FALSE(std::filesystem::exists(dir / "vesk.dat"));
  }
  // A data file past what any issue holds is refused by its size alone (a sparse file).
  std::filesystem::resize_file(dir / "bomb.psf.gz", (256u << 20) + 1);
  one_line_naming(Pack({"check", (dir / "bomb.psf.gz").string()}), "is larger than a data file can be (256 MiB)");

  // A body of 100 MB: a PNG of it would be millions of pixel rows high.
  auto bytes = vesk::testing::IssueBytes({FixtureArticle::FromText("t", "a", "c", "ANSI", {"row"})});
  // 655360 rows of 160 bytes are 104857600 bytes. The first record is pointed at the end of the
  // old file, and the file is then lengthened to hold that body, so offset and size are in range
  // and the row count is the reason for the refusal.
  const std::size_t body_at = bytes.size(), body_size = 655'360 * kRowBytes;
  Put32(bytes, record_layout::kOffset, static_cast<std::int32_t>(body_at));
  Put32(bytes, record_layout::kSize, static_cast<std::int32_t>(body_size));
  const auto issue = vesk::testing::WriteDataFile(dir, bytes);
  std::filesystem::resize_file(issue, body_at + body_size);
  one_line_naming(Pack({"extract", issue.string(), "1", "-o", (dir / "big.png").string()}),
                  "record 1: 655360 rows are more than a PNG can show (62500)");
  EXPECT_FALSE(std::filesystem::exists(dir / "big.png"));
}

TEST(VeskPackInput, ADataFileIsReadAsStoredNeverUnpacked) {
  const auto dir = BuiltIssue("packed");
  const auto plain = vesk::testing::FileContents(dir / "vesk.dat");
  {
    const std::unique_ptr<gzFile_s, int (*)(gzFile)> out(gzopen((dir / "vesk.dat.gz").c_str(), "wb"), gzclose);
    gzwrite(out.get(), plain.data(), static_cast<unsigned>(plain.size()));
  }
  // The reader would find no index in it, and neither do the tool's commands.
  const auto checked = Pack({"check", (dir / "vesk.dat.gz").string()});
  EXPECT_EQ(checked.exit_code, 1);
  // Compression hides the signature, so check sees an issue without records and reports the
  // editorial section as empty.
  EXPECT_NE(checked.out.find("section editorial: no article"), std::string::npos) << checked.out;
  EXPECT_EQ(Pack({"list", (dir / "vesk.dat.gz").string()}).out.find("Hello"), std::string::npos);
  EXPECT_EQ(Pack({"extract", (dir / "vesk.dat.gz").string(), "1", "-o", (dir / "a.txt").string()}).exit_code, 1);
}

TEST(VeskPack, EveryCommandExplainsItselfAndWrongCommandLinesExitWithTwo) {
  for (const char* command : {"new", "build", "watch", "list", "check", "extract", "preview", "fonts"}) {
    const auto r = Pack({command, "--help"});
    EXPECT_EQ(r.exit_code, 0) << command;
    EXPECT_TRUE(r.out.starts_with(std::string("usage: vesk-pack ") + command)) << command;
  }
  // A wrong command line exits with 2, while bad input to a well-formed one exits with 1, as in
  // the cases above.
  EXPECT_EQ(Pack({}).exit_code, 2);
  EXPECT_EQ(Pack({"frobnicate"}).exit_code, 2);
  EXPECT_EQ(Pack({"build", "m.toml"}).exit_code, 2) << "no -o";
  EXPECT_EQ(Pack({"list", "--fast", "x"}).exit_code, 2);
}

}  // namespace
}  // namespace vesk::pack
