// The picture as sixel images: decoded, the whole image is the renderer's frame
// with each colour within one level (sixel's are per cent), scaled by whole
// multiples; a changed row is drawn again from the top of the terminal cell it
// starts in, and nothing is written when nothing changed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>

#include "frontends/terminal/sixel_picture.h"
#include "platform/os/folder_machine.h"
#include "tests/support/png_image.h"
#include "tests/terminal/noisy_screen.h"

namespace vesk {
namespace {

using testing::FillNoisily;
using testing::Image;

// A sixel image (the DCS's body) drawn on a canvas of black: its size from the
// raster attributes, each colour register from its per cent.
Image DecodedSixel(std::string_view sixel) {
  Image image;
  const std::size_t raster = sixel.find('"');
  int aspect_n = 0, aspect_d = 0;
  std::sscanf(std::string(sixel.substr(raster + 1)).c_str(), "%d;%d;%d;%d", &aspect_n, &aspect_d, &image.width,
              &image.height);
  image.pixels.assign(static_cast<std::size_t>(image.width * image.height), 0);
  std::map<int, Pixel> registers;
  int colour = 0, x = 0, band = 0;
  auto number = [&](std::size_t& i) {
    int n = 0;
    while (i < sixel.size() && std::isdigit(static_cast<unsigned char>(sixel[i]))) n = n * 10 + (sixel[i++] - '0');
    return n;
  };
  auto level = [](int percent) { return static_cast<Pixel>((percent * 255 + 50) / 100); };
  for (std::size_t i = sixel.find('#'); i < sixel.size();) {
    const char c = sixel[i++];
    if (c == '#') {
      colour = number(i);
      if (i < sixel.size() && sixel[i] == ';') {
        int parts[4] = {};
        for (int& part : parts) {
          ++i;
          part = number(i);
        }
        registers[colour] = level(parts[1]) << 16 | level(parts[2]) << 8 | level(parts[3]);
      }
    } else if (c == '$') {
      x = 0;
    } else if (c == '-') {
      x = 0;
      band += 6;
    } else if (c == '!' || (c >= '?' && c <= '~')) {
      const int repeat = c == '!' ? number(i) : 1;
      const int bits = (c == '!' ? sixel[i++] : c) - '?';
      for (int r = 0; r < repeat; ++r, ++x) {
        for (int k = 0; k < 6; ++k) {
          if ((bits >> k & 1) != 0 && band + k < image.height) {
            image.pixels[static_cast<std::size_t>((band + k) * image.width + x)] = registers[colour];
          }
        }
      }
    } else if (c == '\x1b') {
      break;
    }
  }
  return image;
}

// Each colour component of a and b within `levels`.
bool Within(const Image& a, const Image& b, int levels) {
  if (a.width != b.width || a.height != b.height) return false;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) {
    for (int shift : {0, 8, 16}) {
      if (std::abs(static_cast<int>(a.pixels[i] >> shift & 0xFF) - static_cast<int>(b.pixels[i] >> shift & 0xFF)) > levels) {
        return false;
      }
    }
  }
  return true;
}

Image Rendered(const Machine& machine, int first_line, int end_line) {
  std::vector<Pixel> pixels(kPictureWidth * kPictureHeight);
  RenderFrame(machine.Frame(), pixels);
  return Image{kPictureWidth, end_line - first_line,
               std::vector<Pixel>(pixels.begin() + first_line * kPictureWidth, pixels.begin() + end_line * kPictureWidth)};
}


TEST(SixelPicture, TheWholeImageIsTheRenderersFrameWithinALevel) {
  FolderMachine machine(".");
  FillNoisily(machine);
  machine.SetCursorPosition({3, 2});
  for (const int scale : {1, 2}) {
    SixelPicture picture;
    std::string out;
    picture.Encode(machine.Frame(), PixelPlacement{720 * scale, 400 * scale, 1, 4, 3, 5}, 13, out);
    EXPECT_TRUE(out.starts_with("\x1b[2;5H\x1b[?8452h\x1bP0;1;0q")) << "at the cell's corner, the cursor kept beside";
    EXPECT_TRUE(out.ends_with("\x1b\\\x1b[?8452l"));
    EXPECT_TRUE(Within(DecodedSixel(out), testing::ScaleUp(Rendered(machine, 0, kPictureHeight), scale), 1))
        << "scale " << scale;
  }
}

TEST(SixelPicture, AChangedRowIsDrawnFromTheTopOfItsTerminalCell) {
  FolderMachine machine(".");
  FillNoisily(machine);
  SixelPicture picture;
  const PixelPlacement place{720, 400, 2, 0, 0, 0};
  std::string out;
  picture.Encode(machine.Frame(), place, 13, out);
  out.clear();
  picture.Encode(machine.Frame(), place, 13, out);
  EXPECT_EQ(out, "") << "nothing changed";

  machine.TextBuffer()[(5 * kColumns + 7) * 2] = 'A';  // row 5: lines 80 to 95
  machine.TextBuffer()[(5 * kColumns + 7) * 2 + 1] = 0x1F;
  out.clear();
  picture.Encode(machine.Frame(), place, 13, out);
  // Line 80 falls in the picture's seventh cell of 13 lines (78 to 90): the strip
  // starts at line 78, on the terminal's row 2 + 6.
  EXPECT_TRUE(out.starts_with("\x1b[9;1H")) << out.substr(0, 12);
  EXPECT_EQ(out.find("\x1bP", 1), out.rfind("\x1bP")) << "one strip";
  EXPECT_TRUE(Within(DecodedSixel(out), Rendered(machine, 78, 96), 1));
}

TEST(SixelPicture, AShrunkPictureTakesAtMost256RegistersAndKeepsTheTextColours) {
  FolderMachine machine(".");
  FillNoisily(machine);
  std::vector<Pixel> pixels(kPictureWidth * kPictureHeight);
  RenderFrame(machine.Frame(), pixels);
  const ScaledPicture shrunk(pixels, 639, 355);
  ASSERT_TRUE(ColoursOf(shrunk, 0, 355).empty()) << "a noisy screen's averages are more than 256 colours";
  const std::string out = SixelBytes(shrunk, 0, 355);
  int registers = 0;
  for (std::size_t at = out.find('#'); at != std::string::npos; at = out.find('#', at + 1)) {
    const std::size_t end = out.find_first_not_of("0123456789", at + 1);
    if (out[end] == ';') ++registers;
  }
  EXPECT_LE(registers, 256);
  Image expected{639, 355, std::vector<Pixel>(639 * 355)};
  for (int y = 0; y < 355; ++y) shrunk.Line(y, std::span(expected.pixels).subspan(std::size_t(639 * y)));
  const Image decoded = DecodedSixel(out);
  ASSERT_EQ(decoded.pixels.size(), expected.pixels.size());
  // The text colours (the frame's own) as they are; the other averages in a near colour.
  const std::vector<Pixel> text_colours = ColoursOf(ScaledPicture(pixels, 720, 400), 0, 400);
  long off_text = 0, error = 0;
  for (std::size_t i = 0; i < expected.pixels.size(); ++i) {
    const Image one{1, 1, {expected.pixels[i]}}, got{1, 1, {decoded.pixels[i]}};
    const bool text_colour = std::binary_search(text_colours.begin(), text_colours.end(), expected.pixels[i]);
    if (text_colour && !Within(got, one, 1)) ++off_text;
    for (int shift : {0, 8, 16}) {
      error += std::abs(int(expected.pixels[i] >> shift & 0xFF) - int(decoded.pixels[i] >> shift & 0xFF));
    }
  }
  EXPECT_EQ(off_text, 0);
  EXPECT_LT(double(error) / double(3 * expected.pixels.size()), 5.0) << "the mean error of a component, in levels";
}

}  // namespace
}  // namespace vesk
