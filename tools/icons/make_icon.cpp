// make_icon: the reader's desktop icon, the big V of the intro screen as the VGA
// draws it, cut square and resampled to SIZE x SIZE pixels.
//   make_icon SIZE OUT.png
#include <algorithm>
#include <cmath>
#include <iostream>
#include <string_view>
#include <vector>

#include "assets/screens.h"
#include "frontends/render/png_writer.h"
#include "frontends/render/vga_renderer.h"
#include "platform/os/folder_machine.h"
#include "platform/whole_number.h"

namespace {

using vesk::Pixel;

// A square of the picture in pixels; it may reach past the top edge, which is black.
struct Square {
  int left;
  int top;
  int side;
};
// The V of the logo with its shadow, centred (it fills columns 6 to 22, rows 1 to 9).
constexpr Square kLogoV{37, -10, 170};

constexpr int kMinSize = 8;
constexpr int kMaxSize = 1024;

std::vector<Pixel> RenderIntro() {
  vesk::FolderMachine machine(".");
  std::ranges::copy(vesk::ScreenImage(vesk::BuiltinScreen::Intro), machine.TextBuffer().begin());
  std::vector<Pixel> pixels(vesk::kPictureWidth * vesk::kPictureHeight);
  vesk::RenderFrame(machine.Frame(), pixels);
  return pixels;
}

Pixel PixelAt(const std::vector<Pixel>& picture, int x, int y) {
  if (x < 0 || y < 0 || x >= vesk::kPictureWidth || y >= vesk::kPictureHeight) return 0;
  return picture[static_cast<std::size_t>(y * vesk::kPictureWidth + x)];
}

// Area resampling: each output pixel is the mean of the source area it covers,
// weighted by how much of each source pixel falls inside it (down and up alike).
std::vector<Pixel> Resample(const std::vector<Pixel>& picture, Square from, int size) {
  const double scale = double(from.side) / size;
  std::vector<Pixel> out(static_cast<std::size_t>(size) * size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      double sum[3] = {0, 0, 0};
      double total = 0;
      const double x0 = x * scale, x1 = (x + 1) * scale, y0 = y * scale, y1 = (y + 1) * scale;
      for (int sy = int(y0); sy < int(std::ceil(y1)); ++sy) {
        const double wy = std::min<double>(sy + 1, y1) - std::max<double>(sy, y0);
        for (int sx = int(x0); sx < int(std::ceil(x1)); ++sx) {
          const double w = wy * (std::min<double>(sx + 1, x1) - std::max<double>(sx, x0));
          const Pixel p = PixelAt(picture, from.left + sx, from.top + sy);
          for (int c = 0; c < 3; ++c) sum[c] += w * double((p >> (16 - 8 * c)) & 0xFF);
          total += w;
        }
      }
      Pixel p = 0;
      for (int c = 0; c < 3; ++c) p = (p << 8) | Pixel(std::lround(sum[c] / total));
      out[static_cast<std::size_t>(y * size + x)] = p;
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const int size = vesk::ParseWholeNumber<int>(argc == 3 ? argv[1] : "").value_or(0);
  if (argc != 3 || size < kMinSize || size > kMaxSize) {
    std::cerr << "usage: make_icon SIZE OUT.png (SIZE from " << kMinSize << " to " << kMaxSize << ")\n";
    return 2;
  }
  const std::vector<Pixel> icon = Resample(RenderIntro(), kLogoV, size);
  if (!vesk::WritePng(argv[2], icon, size, size)) {
    std::cerr << "make_icon: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
