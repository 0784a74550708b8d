/*
 * Draws a machine's text screen into a pixel buffer and reads the colours back. A test writes
 * characters, attributes, a cursor, a font or DAC entries into the machine, renders, then checks
 * single pixels or those lines of a cell that are wholly one colour. Machine and buffer are new
 * for each test but last through all its renders, so a change shows only after rendering again.
 * Tests that need a certain blink or cursor phase set it on their own FrameView instead of moving
 * time.
 */
#include "frontends/render/vga_renderer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/os/folder_machine.h"

namespace vesk {
namespace {

constexpr Pixel kBlack = 0x000000, kBlue = 0x0000AA, kGrey = 0xAAAAAA, kWhite = 0xFFFFFF, kYellow = 0xFFFF55;

// Starts with the cursor hidden, so that only the cursor tests see it.
class RendererTest : public ::testing::Test {
 protected:
  RendererTest() { machine_.SetCursorShape({0x20, 0x00}); }
  void Put(int column, int row, std::uint8_t ch, std::uint8_t attr) {
    machine_.TextBuffer()[row * kRowBytes + column * 2] = ch;
    machine_.TextBuffer()[row * kRowBytes + column * 2 + 1] = attr;
  }
  // A font whose every glyph has the rows `bits`.
  void LoadUniformFont(std::uint8_t bits) {
    FontBytes font;
    font.fill(bits);
    machine_.LoadUserFont(font);
  }
  void Render() { Render(machine_.Frame()); }
  void Render(const FrameView& frame) { RenderFrame(frame, pixels_); }
  Pixel At(int column, int row, int x, int y) const {
    return pixels_[static_cast<std::size_t>(row * kCellHeight + y) * kPictureWidth + column * kCellWidth + x];
  }
  // The cell's lines, top to bottom, that show `colour` across all nine columns.
  std::vector<int> LinesIn(int column, int row, Pixel colour) const {
    std::vector<int> lines;
    for (int y = 0; y < kCellHeight; ++y) {
      bool all = true;
      // One differing pixel drops the line. On a blank cell the lines in the foreground colour are
      // therefore the cursor's.
      for (int x = 0; x < kCellWidth; ++x) all = all && At(column, row, x, y) == colour;
      if (all) lines.push_back(y);
    }
    return lines;
  }

  FolderMachine machine_{"."};
  std::vector<Pixel> pixels_ = std::vector<Pixel>(kPictureWidth * kPictureHeight);
};

TEST_F(RendererTest, NinthColumnRepeatsTheEighthOnlyForLineDrawingCharacters) {
  LoadUniformFont(0x01);  // only the eighth column lit
  struct Case {
    std::uint8_t ch;
    bool ninth_lit;
  };
  // C0h and DFh are the ends of the range that repeats, BFh and E0h its neighbours just outside.
  // Outside it the ninth column stays background although the eighth is lit.
  const Case cases[] = {{0xBF, false}, {0xC0, true}, {0xC4, true}, {0xDB, true}, {0xDF, true},
                        {0xE0, false}, {'A', false}, {0x00, false}};
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) Put(i, 0, cases[i].ch, 0x1F);
  Render();
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    SCOPED_TRACE(cases[i].ch);
    for (int y = 0; y < kCellHeight; ++y) {
      EXPECT_EQ(At(i, 0, 7, y), kWhite);
      EXPECT_EQ(At(i, 0, 8, y), cases[i].ninth_lit ? kWhite : kBlue);
    }
  }
}

TEST_F(RendererTest, NinthColumnOfLineDrawingFollowsEachGlyphRow) {
  FontBytes font{};
  // The other rows stay zero, so lighting the ninth column by the character code alone would fail
  // on 15 of the 16 lines.
  font[0xC4 * kGlyphBytes + 8] = 0xFF;  // the horizontal line of C4h on row 8 only
  machine_.LoadUserFont(font);
  Put(0, 0, 0xC4, 0x07);
  Render();
  for (int y = 0; y < kCellHeight; ++y) EXPECT_EQ(At(0, 0, 8, y), y == 8 ? kGrey : kBlack) << y;
}

TEST_F(RendererTest, BlinkingCharactersShowOnlyTheirBackgroundInTheHiddenPhase) {
  LoadUniformFont(0xFF);
  Put(0, 0, 0xDB, 0x9E);  // a full block, blinking yellow on blue
  Put(1, 0, 0xDB, 0x1E);  // the same without blink
  // 9Eh is 1Eh with bit 7 set, so the two cells differ only in blink and the second must stay
  // yellow in both phases.
  FrameView frame = machine_.Frame();
  for (const bool visible : {true, false}) {
    SCOPED_TRACE(visible);
    frame.blink_visible = visible;
    Render(frame);
    EXPECT_EQ(LinesIn(0, 0, visible ? kYellow : kBlue).size(), 16u);
    EXPECT_EQ(LinesIn(1, 0, kYellow).size(), 16u);
  }
}

TEST_F(RendererTest, BlinkBitIsNotPartOfTheBackground) {
  Put(0, 0, ' ', 0xF0);  // background 7 with blink, not background 15
  Render();
  EXPECT_EQ(LinesIn(0, 0, kGrey).size(), 16u);
}

TEST_F(RendererTest, BlinkPhaseFollowsTheFrameCounter) {
  struct Case {
    std::int64_t frame;
    bool blink_visible;
    bool cursor_visible;
  };
  // Text blink flips every 16 frames and the cursor every 8. At frame 16 the text is in its
  // second, hidden phase (16 / 16 = 1), while the cursor is in its third, shown one (16 / 8 = 2).
  for (const Case c : {Case{0, true, true}, Case{7, true, true}, Case{8, true, false}, Case{15, true, false},
                       Case{16, false, true}, Case{31, false, false}, Case{32, true, true}}) {
    SCOPED_TRACE(c.frame);
    // A machine for each case keeps its time independent of the case before.
    FolderMachine machine(".");
    machine.AdvanceTo(c.frame * kRetracePeriod);
    EXPECT_EQ(machine.Frame().blink_visible, c.blink_visible);
    EXPECT_EQ(machine.Frame().cursor_visible, c.cursor_visible);
  }
}

TEST_F(RendererTest, CursorLinesFollowTheBiosEmulationOfEightLineShapes) {
  struct Case {
    CursorShape shape;
    int first, last;  // first > last: no cursor
  };
  const Case cases[] = {
      {{6, 7}, 13, 14},        // the standard underline
      {{7, 7}, 14, 14},        // one line
      {{0, 7}, 0, 15},         // a full block
      {{2, 7}, 2, 15},         // tall, from the start line down
      {{4, 7}, 8, 15},         // tall from below line 2: the lower half
      {{0, 1}, 0, 1},          // ends within the top four lines: as given
      {{5, 2}, 2, 15},         // start after end: from the end line down
      {{5, 0}, 1, 0},          // start after end at 0: none
      {{13, 14}, 13, 14},      // already in 16-line terms
      {{0x20, 0x07}, 1, 0},    // bit 5 hides it
      {{0xFF, 0xFF}, 1, 0},    // the program's HideCursor
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.shape.start} << "-" << int{c.shape.end});
    // Nothing is put into the cell: the check relies on a new machine having a blank in grey on
    // black at the top left, the cursor standing there, and frame 0 being in the cursor's shown
    // phase.
    machine_.SetCursorShape(c.shape);
    Render();
    std::vector<int> expected;
    // For a shape without a cursor, first 1 and last 0 give no pass through the loop, so the
    // expected list is empty.
    for (int y = c.first; y <= c.last; ++y) expected.push_back(y);
    EXPECT_EQ(LinesIn(0, 0, kGrey), expected);
  }
}

TEST_F(RendererTest, CursorStandsWhereTheBiosSetItInTheCellsForegroundAndBlinks) {
  machine_.SetCursorPosition({79, 24});
  // This changes only the row kept in the BIOS data area. The cursor must still be drawn at row
  // 24, the position set before it.
  machine_.Bda().Write8(bda::kCursorRow, 0);  // as GotoXY: the BIOS bytes alone
  Put(79, 24, ' ', 0x1E);
  machine_.SetCursorShape({6, 7});
  FrameView frame = machine_.Frame();
  Render(frame);
  EXPECT_EQ(LinesIn(79, 24, kYellow), (std::vector<int>{13, 14}));
  EXPECT_TRUE(LinesIn(0, 0, kGrey).empty());
  frame.cursor_visible = false;
  Render(frame);
  EXPECT_TRUE(LinesIn(79, 24, kYellow).empty());
}

TEST_F(RendererTest, CursorOffTheScreenIsNotDrawn) {
  machine_.SetCursorPosition({0, kRows});
  Render();
  for (int row = 0; row < kRows; ++row) EXPECT_TRUE(LinesIn(0, row, kGrey).empty());
}

TEST_F(RendererTest, RenderRowsDrawsItsRowsAsTheWholeFrameDoesAndLeavesTheRest) {
  // A different letter in a different column on each row makes a row drawn at the wrong place show
  // up.
  for (int row = 0; row < kRows; ++row) Put(row, row, static_cast<std::uint8_t>('A' + row), 0x1E);
  machine_.SetCursorShape({6, 7});
  // Row 4 is within the rows drawn below, so the partial picture has to include the cursor too.
  machine_.SetCursorPosition({3, 4});
  Render();
  const std::vector<Pixel> whole = pixels_;
  // No DAC value gives this filler: its red, 12h or 18, falls between the 16 and 20 that the
  // six-bit values 4 and 5 become. Any pixel written outside the range is therefore noticed.
  std::vector<Pixel> part(pixels_.size(), 0x123456);
  RenderRows(machine_.Frame(), part, 3, 5);
  for (int y = 0; y < kPictureHeight; ++y) {
    const bool drawn = y >= 3 * kCellHeight && y < 5 * kCellHeight;
    for (int x = 0; x < kPictureWidth; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * kPictureWidth + x;
      ASSERT_EQ(part[i], drawn ? whole[i] : Pixel{0x123456}) << x << "," << y;
    }
  }
}

TEST(DacToPixel, SixBitValuesSpreadOverEightBits) {
  EXPECT_EQ(DacToPixel({0x00, 0x15, 0x2A}), Pixel{0x0055AA});
  EXPECT_EQ(DacToPixel({0x3F, 0x3F, 0x3F}), kWhite);
  for (int v = 0; v < 64; ++v) {
    // Adding 31, about half of 63, rounds to the nearest value: 15h is 21, and (21 * 255 + 31) /
    // 63 is 85, or 55h.
    const auto eight = static_cast<Pixel>((v * 255 + 31) / 63);
    const auto six = static_cast<std::uint8_t>(v);
    EXPECT_EQ(DacToPixel({six, 0, 0}), eight << 16) << v;
    EXPECT_EQ(DacToPixel({0, six, 0}), eight << 8) << v;
    EXPECT_EQ(DacToPixel({0, 0, six}), eight) << v;
  }
}

TEST_F(RendererTest, TextColoursShowTheirDacEntriesThroughTheAttributeController) {
  // Every DAC entry gets a colour of its own, so each text colour shows which it reads.
  for (int i = 0; i < 256; ++i) {
    machine_.Out(port::kDacWriteIndex, static_cast<std::uint8_t>(i));
    // Three data writes fill one entry's red, green and blue. Six bits allow only 64 greys, so
    // entry 64 looks like entry 0, but the entries expected below all lie under 64 and stay
    // distinct.
    for (int c = 0; c < 3; ++c) machine_.Out(port::kDacData, static_cast<std::uint8_t>(i & 0x3F));
  }
  for (int colour = 0; colour < 16; ++colour) {
    // The mask keeps the blink bit clear. Colour 9 gives 90h & 70h = 10h, background 1 again,
    // which is why backgrounds are checked only below 8.
    Put(colour, 0, ' ', static_cast<std::uint8_t>(colour << 4 & 0x70));  // background 0-7
    Put(colour, 1, 0xDB, static_cast<std::uint8_t>(colour));            // a full block, foreground 0-15
  }
  Render();
  // The DAC entry each text colour reads: mostly its own number up to 7, but 20 for colour 6, then
  // 56 to 63 for the light ones.
  const int entries[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  for (int colour = 0; colour < 16; ++colour) {
    SCOPED_TRACE(colour);
    const auto v = static_cast<std::uint8_t>(entries[colour]);
    const Pixel expected = DacToPixel({v, v, v});
    if (colour < 8) {
      EXPECT_EQ(At(colour, 0, 4, 4), expected);
    }
    EXPECT_EQ(At(colour, 1, 4, 4), expected);
  }
}

TEST_F(RendererTest, PaletteChangesShowInTheNextFrame) {
  Put(0, 0, ' ', 0x10);
  machine_.Out(port::kDacWriteIndex, 1);
  // All three parts are written, since the entry's former blue would otherwise mix into the red.
  // Attribute 10h has background 1, which reads entry 1.
  for (const std::uint8_t v : {std::uint8_t{63}, std::uint8_t{0}, std::uint8_t{0}}) machine_.Out(port::kDacData, v);
  Render();
  EXPECT_EQ(At(0, 0, 0, 0), Pixel{0xFF0000});
}

TEST_F(RendererTest, LoadedFontShowsAtOnce) {
  Put(0, 0, 'A', 0x07);
  Render();
  const Pixel builtin_corner = At(0, 0, 0, 0);
  FontBytes font{};
  // 80h lights only the leftmost pixel, and only on odd lines, a pattern easily told from the
  // built-in letter. The render before the load shows that no glyph of the former font is kept.
  for (int y = 0; y < kGlyphBytes; ++y) font['A' * kGlyphBytes + y] = y % 2 ? std::uint8_t{0x80} : std::uint8_t{0};
  machine_.LoadUserFont(font);
  Render();
  EXPECT_EQ(builtin_corner, kBlack);
  for (int y = 0; y < kCellHeight; ++y) {
    EXPECT_EQ(At(0, 0, 0, y), y % 2 ? kGrey : kBlack) << y;
    EXPECT_EQ(At(0, 0, 1, y), kBlack) << y;
  }
}

}  // namespace
}  // namespace vesk
