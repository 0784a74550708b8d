// The PNG pictures: text screens come out as 4-bit indexed files whose pixels
// are the renderer's, and the row writer's other layouts read back as written.
#include "frontends/render/png_writer.h"
#include "frontends/render/text_png.h"

#include <gtest/gtest.h>
#include <png.h>

#include "platform/builtin_font.h"
#include "platform/vga_dac.h"
#include "tests/support/png_image.h"

namespace vesk {
namespace {

using testing::Image;
using testing::PngLayout;
using testing::ReadPng;
using testing::ReadPngLayout;

// The names are fixed, so a later case that uses the same name overwrites the earlier picture.
std::filesystem::path TempFile(const std::string& name) {
  return std::filesystem::path(::testing::TempDir()) / ("vesk_png_" + name);
}

// Every glyph, in attributes that take in every foreground, background and the blink bit.
ScreenBytes EveryGlyphScreen() {
  // The cast to a byte makes the glyph codes repeat every 256 cells. As 37 is odd, its multiples
  // run through all 256 attributes in the same span, and adding cell / 256 gives a glyph another
  // attribute next time: glyph 0 has attribute 0 in cell 0 and 1 in cell 256.
  ScreenBytes screen{};
  for (int cell = 0; cell < kColumns * kRows; ++cell) {
    screen[cell * 2] = static_cast<std::uint8_t>(cell);
    screen[cell * 2 + 1] = static_cast<std::uint8_t>(cell * 37 + cell / 256);
  }
  return screen;
}

// Draws the frame with the renderer to get the picture the file is compared with. The pixel buffer
// has its full size beforehand because RenderFrame fills the span it is given.
Image Rendered(const FrameView& frame) {
  Image image{kPictureWidth, kPictureHeight, std::vector<Pixel>(kPictureWidth * kPictureHeight)};
  RenderFrame(frame, image.pixels);
  return image;
}

TEST(TextPng, HoldsTheRenderersPixelsInEveryPhaseAndCursorColumn) {
  const ScreenBytes screen = EveryGlyphScreen();
  struct Case {
    int cursor_column;  // even columns start a byte, odd ones its low half
    bool blink_visible, cursor_visible, bright_backgrounds;
  };
  // The cases cover an odd and an even cursor column, both edges of the screen, both blink phases,
  // a hidden cursor, and the high attribute bit read as a bright background.
  for (const Case c : {Case{7, true, true, false}, Case{8, false, true, false}, Case{79, false, false, false},
                       Case{0, false, true, true}}) {
    SCOPED_TRACE(c.cursor_column);
    const FrameView frame{screen,           Mode3Palette(),   BuiltinFont(),    CursorShape{6, 7},
                          c.cursor_column,  12,               c.blink_visible,  c.cursor_visible,
                          c.bright_backgrounds};
    const auto file = TempFile("frame.png");
    ASSERT_TRUE(WriteFramePng(file, frame));
    EXPECT_EQ(ReadPngLayout(file), (PngLayout{4, PNG_COLOR_TYPE_PALETTE, 16}));
    const auto read = ReadPng(file);
    ASSERT_TRUE(read);
    EXPECT_TRUE(*read == Rendered(frame)) << "the pixels differ from the renderer's";
  }
}

TEST(TextPng, ThePaletteHoldsTheColoursTheCellsNameAsTheDacShowsThem) {
  ScreenBytes screen{};
  // Both attributes are yellow (14) on blue (1) and differ only in the top bit. That bit means
  // blinking, or with bright backgrounds it turns blue into colour 9.
  for (int cell = 0; cell < kColumns * kRows; ++cell) screen[cell * 2 + 1] = cell % 2 ? 0x1E : 0x9E;
  const FrameView frame{screen, Mode3Palette(), BuiltinFont(), CursorShape{0x20, 0}, 0, 0, true, false};
  // The result is a mask with one bit for each colour number, so blue and yellow set bits 1 and
  // 14. Bright backgrounds add bit 9 for the 0x9E cells.
  EXPECT_EQ(ColoursNamed(screen, false), 1 << 1 | 1 << 14);
  EXPECT_EQ(ColoursNamed(screen, true), 1 << 1 | 1 << 9 | 1 << 14);
  const TextPalette palette = PaletteOf(frame, ColoursNamed(screen, false));
  // Only the named colours are stored, in order of their number, so blue takes index 0 and yellow
  // index 1. The DAC's six-bit levels are widened: 0x2A becomes 0xAA and 0x15 becomes 0x55.
  EXPECT_EQ(palette.colours, (std::vector<Pixel>{0x0000AA, 0xFFFF55}));
  EXPECT_EQ(palette.index_of_colour[14], 1);

  Palette faded{};  // a palette fade's black screen: every colour the same
  const FrameView black{screen, faded, BuiltinFont(), CursorShape{0x20, 0}, 0, 0, true, false};
  // All 16 colours are named but look the same, so they share one palette entry.
  EXPECT_EQ(PaletteOf(black, 0xFFFF).colours, std::vector<Pixel>{0});
  const auto file = TempFile("black.png");
  ASSERT_TRUE(WriteFramePng(file, black));
  // Text pictures keep four bits per pixel even with a single colour, where the general row writer
  // would choose fewer.
  EXPECT_EQ(ReadPngLayout(file), (PngLayout{4, PNG_COLOR_TYPE_PALETTE, 1}));
  EXPECT_TRUE(*ReadPng(file) == Rendered(black));
}

// Pixels through the row writer: the fewest bits for the palette, or RGB past
// 256 colours; widths that end inside a byte.
TEST(PngWriter, PixelsReadBackInEachLayout) {
  struct Case {
    int colours, width;
    PngLayout layout;
  };
  // The counts sit on both sides of each limit: 2 is the most for one bit, 4 for two, 16 for four
  // and 256 for eight. From 257 on the file is RGB. A width of 9 at one bit, or 5 at two, leaves
  // the last byte of a row partly used.
  for (const Case c : {Case{2, 9, {1, PNG_COLOR_TYPE_PALETTE, 2}}, Case{3, 5, {2, PNG_COLOR_TYPE_PALETTE, 3}},
                       Case{4, 5, {2, PNG_COLOR_TYPE_PALETTE, 4}}, Case{5, 5, {4, PNG_COLOR_TYPE_PALETTE, 5}},
                       Case{16, 7, {4, PNG_COLOR_TYPE_PALETTE, 16}}, Case{17, 7, {8, PNG_COLOR_TYPE_PALETTE, 17}},
                       Case{200, 33, {8, PNG_COLOR_TYPE_PALETTE, 200}},
                       Case{256, 33, {8, PNG_COLOR_TYPE_PALETTE, 256}}, Case{257, 31, {8, PNG_COLOR_TYPE_RGB, 0}},
                       Case{300, 31, {8, PNG_COLOR_TYPE_RGB, 0}}}) {
    SCOPED_TRACE(c.colours);
    Image image{c.width, 20, {}};
    // The colours come round in turn, and each picture has more pixels than colours, so each
    // colour occurs: 31 * 20 = 620 pixels for 300. The multiplier keeps them distinct and within
    // 24 bits.
    for (int i = 0; i < c.width * 20; ++i) image.pixels.push_back(static_cast<Pixel>((i % c.colours) * 0x000307));
    PaletteGatherer gatherer;
    gatherer.Add(image.pixels);
    const std::vector<Pixel> palette = gatherer.Palette();
    // Past 256 colours the gatherer returns an empty palette, which is what makes the writer
    // choose RGB.
    EXPECT_EQ(palette.size(), c.colours <= 256 ? static_cast<std::size_t>(c.colours) : 0u);
    const auto file = TempFile("rows.png");
    PngWriter png(file, image.width, image.height, palette, IndexBitsFor(palette.size()));
    for (int y = 0; y < image.height; ++y) {
      png.WritePixels(std::span<const Pixel>(image.pixels).subspan(y * image.width, image.width));
    }
    ASSERT_TRUE(png.Finish());
    EXPECT_EQ(ReadPngLayout(file), c.layout);
    EXPECT_TRUE(*ReadPng(file) == image);
  }
}

// The palette goes into the file in the caller's order: a row of pixels and a
// row of the caller's indices into it read back alike.
TEST(PngWriter, APaletteInTheCallersOwnOrderIsKept) {
  // Deliberately not sorted, so a writer that put the colours in order would give the packed
  // indices below the wrong meaning.
  const std::vector<Pixel> palette = {0xFFFF55, 0x0000AA, 0xAA5500, 0x000000, 0x55FF55};
  const Image image{6, 2, {0x000000, 0xFFFF55, 0x55FF55, 0x0000AA, 0xAA5500, 0x000000,
                           0x55FF55, 0x55FF55, 0xAA5500, 0xFFFF55, 0x0000AA, 0x000000}};
  const auto file = TempFile("order.png");
  PngWriter png(file, image.width, image.height, palette, 4);
  png.WritePixels(std::span<const Pixel>(image.pixels).first(6));
  // Two indices to a byte, the high half first: 0x20 is index 2, then 0, brown and then yellow, as
  // in the middle of the second row.
  png.WritePackedIndices(std::vector<std::uint8_t>{0x44, 0x20, 0x13});  // 4 4 2 0 1 3
  ASSERT_TRUE(png.Finish());
  EXPECT_TRUE(*ReadPng(file) == image);
}

TEST(PngWriter, AFileThatCannotBeWrittenOrIsLeftShortFails) {
  const std::vector<Pixel> row(4, 0xFFFFFF);
  // Neither the constructor nor the row write reports the bad path; the caller learns of it from
  // Finish.
  PngWriter nowhere("/nonexistent/dir/x.png", 4, 1, {}, 8);
  nowhere.WritePixels(row);
  EXPECT_FALSE(nowhere.Finish());
  PngWriter short_file(TempFile("short.png"), 4, 2, {}, 8);
  short_file.WritePixels(row);
  EXPECT_FALSE(short_file.Finish()) << "one row of two";
  // The same row in a picture declared one row high succeeds, so the failure above comes from the
  // missing row and not from the pixels.
  PngWriter full(TempFile("full.png"), 4, 1, {}, 8);
  full.WritePixels(row);
  EXPECT_TRUE(full.Finish());
}

}  // namespace
}  // namespace vesk
