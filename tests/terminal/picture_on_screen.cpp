// picture_on_screen [--within=N] [--cells=WxH | --shrink=WxH] PICTURE.png [SCREEN.png]:
// whether the X server's screen shows PICTURE somewhere, pixel for pixel or with
// each colour component within N levels (exit 0, its place on standard output),
// or not (exit 1, the screen written to SCREEN.png when given, to look at).
// With --shrink, PICTURE (720x400) is looked for as the pixel modes shrink it
// to W x H.
// With --cells, PICTURE is an 80x25 text screen (cells of 9x16) that a terminal
// shows as text in its own cells of W x H pixels: the glyphs are the terminal's
// font, so only PICTURE's cells of one colour (a space's background, a full
// block) are compared, each with the whole terminal cell; a picture with fewer
// than two colours of such cells is refused.
// Our headers first: Xlib's macros (CursorShape among them) would break them.
#include "frontends/render/png_writer.h"
#include "frontends/terminal/scaled_picture.h"
#include "tests/support/png_image.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string_view>
#include <vector>

namespace {

using vesk::Pixel;
using vesk::testing::Image;

std::optional<Image> GrabScreen() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return std::nullopt;
  const Window root = DefaultRootWindow(display);
  XWindowAttributes attributes{};
  XGetWindowAttributes(display, root, &attributes);
  XImage* shot = XGetImage(display, root, 0, 0, static_cast<unsigned>(attributes.width),
                           static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  std::optional<Image> image;
  if (shot) {
    image = Image{attributes.width, attributes.height, {}};
    image->pixels.reserve(static_cast<std::size_t>(attributes.width) * static_cast<std::size_t>(attributes.height));
    for (int y = 0; y < attributes.height; ++y) {
      for (int x = 0; x < attributes.width; ++x) image->pixels.push_back(XGetPixel(shot, x, y) & 0xFFFFFF);
    }
    XDestroyImage(shot);
  }
  XCloseDisplay(display);
  return image;
}

bool Near(Pixel a, Pixel b, int within) {
  for (int shift : {0, 8, 16}) {
    if (std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)) > within) return false;
  }
  return true;
}

bool ShowsAt(const Image& screen, const Image& picture, int left, int top, int within) {
  for (int y = 0; y < picture.height; ++y) {
    const Pixel* on_screen = &screen.pixels[static_cast<std::size_t>((top + y) * screen.width + left)];
    const Pixel* wanted = &picture.pixels[static_cast<std::size_t>(y * picture.width)];
    if (!std::equal(on_screen, on_screen + picture.width, wanted, [&](Pixel a, Pixel b) { return Near(a, b, within); })) {
      return false;
    }
  }
  return true;
}

// PICTURE's cells of one colour over their middle: a column and an eighth of
// the rows are left out at each edge, where the ninth column's gap is and a font
// may have drawn in the whole cell (the test issue's fonts mark their glyphs in
// the top line).
struct SolidCell {
  int column = 0;
  int row = 0;
  Pixel colour = 0;
};

std::vector<SolidCell> SolidCells(const Image& picture) {
  constexpr int kColumns = 80, kRows = 25;
  const int width = picture.width / kColumns, height = picture.height / kRows, inset = height / 8;
  std::vector<SolidCell> cells;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const auto at = [&](int y) {
        return &picture.pixels[static_cast<std::size_t>((row * height + y) * picture.width + column * width + 1)];
      };
      const Pixel colour = *at(inset);
      bool solid = true;
      for (int y = inset; y < height - inset && solid; ++y) {
        solid = std::all_of(at(y), at(y) + width - 2, [&](Pixel p) { return p == colour; });
      }
      if (solid) cells.push_back({column, row, colour});
    }
  }
  // The rarest colours first: most places on the screen fail at the first cell.
  std::map<Pixel, int> count;
  for (const SolidCell& cell : cells) ++count[cell.colour];
  std::stable_sort(cells.begin(), cells.end(),
                   [&](const SolidCell& a, const SolidCell& b) { return count[a.colour] < count[b.colour]; });
  return cells;
}

bool ShowsCellsAt(const Image& screen, const std::vector<SolidCell>& cells, int cell_width, int cell_height,
                  int left, int top, int within) {
  return std::all_of(cells.begin(), cells.end(), [&](const SolidCell& cell) {
    for (int y = 0; y < cell_height; ++y) {
      const Pixel* line = &screen.pixels[static_cast<std::size_t>((top + cell.row * cell_height + y) * screen.width +
                                                                  left + cell.column * cell_width)];
      if (!std::all_of(line, line + cell_width, [&](Pixel p) { return Near(p, cell.colour, within); })) return false;
    }
    return true;
  });
}

Image Shrunk(const Image& picture, int width, int height) {
  const vesk::ScaledPicture scaled(picture.pixels, width, height);
  Image shrunk{width, height, std::vector<Pixel>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height))};
  for (int y = 0; y < height; ++y) scaled.Line(y, std::span(shrunk.pixels).subspan(static_cast<std::size_t>(y) * width));
  return shrunk;
}

}  // namespace

int main(int argc, char** argv) {
  int within = 0;
  if (argc > 1 && std::string_view(argv[1]).starts_with("--within=")) {
    within = std::atoi(argv[1] + 9);
    --argc;
    ++argv;
  }
  int cell_width = 0, cell_height = 0;
  if (argc > 1 && std::sscanf(argv[1], "--cells=%dx%d", &cell_width, &cell_height) == 2) {
    --argc;
    ++argv;
  }
  int shrink_width = 0, shrink_height = 0;
  if (argc > 1 && std::sscanf(argv[1], "--shrink=%dx%d", &shrink_width, &shrink_height) == 2) {
    --argc;
    ++argv;
  }
  if ((argc != 2 && argc != 3) || (cell_width > 0) != (cell_height > 0)) {
    std::cerr << "usage: picture_on_screen [--within=N] [--cells=WxH | --shrink=WxH] PICTURE.png [SCREEN.png]\n";
    return 2;
  }
  auto picture = vesk::testing::ReadPng(argv[1]);
  if (picture && shrink_width > 0) picture = Shrunk(*picture, shrink_width, shrink_height);
  const auto screen = GrabScreen();
  if (!picture || !screen) {
    std::cerr << "picture_on_screen: " << (picture ? "no X server to grab" : "cannot read the picture") << "\n";
    return 2;
  }
  const std::vector<SolidCell> cells = cell_width > 0 ? SolidCells(*picture) : std::vector<SolidCell>{};
  if (cell_width > 0 && std::none_of(cells.begin(), cells.end(), [&](const SolidCell& cell) {
        return cell.colour != cells.front().colour;
      })) {
    std::cerr << "picture_on_screen: the picture has fewer than two colours of cells of one colour\n";
    return 2;
  }
  const int width = cell_width > 0 ? 80 * cell_width : picture->width;
  const int height = cell_width > 0 ? 25 * cell_height : picture->height;
  for (int top = 0; top + height <= screen->height; ++top) {
    for (int left = 0; left + width <= screen->width; ++left) {
      if (cell_width > 0 ? ShowsCellsAt(*screen, cells, cell_width, cell_height, left, top, within)
                         : ShowsAt(*screen, *picture, left, top, within)) {
        std::cout << left << "," << top << "\n";
        return 0;
      }
    }
  }
  if (argc == 3) vesk::WritePng(argv[2], screen->pixels, screen->width, screen->height);
  return 1;
}
