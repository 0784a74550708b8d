// picture_on_screen [--within=N] PICTURE.png [SCREEN.png]: whether the X server's
// screen shows PICTURE somewhere, pixel for pixel or with each colour component
// within N levels (exit 0, its place on standard output), or not (exit 1, the
// screen written to SCREEN.png when given, to look at).
// Our headers first: Xlib's macros (CursorShape among them) would break them.
#include "frontends/render/png_writer.h"
#include "tests/support/png_image.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <iostream>
#include <string_view>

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

}  // namespace

int main(int argc, char** argv) {
  int within = 0;
  if (argc > 1 && std::string_view(argv[1]).starts_with("--within=")) {
    within = std::atoi(argv[1] + 9);
    --argc;
    ++argv;
  }
  if (argc != 2 && argc != 3) {
    std::cerr << "usage: picture_on_screen [--within=N] PICTURE.png [SCREEN.png]\n";
    return 2;
  }
  const auto picture = vesk::testing::ReadPng(argv[1]);
  const auto screen = GrabScreen();
  if (!picture || !screen) {
    std::cerr << "picture_on_screen: " << (picture ? "no X server to grab" : "cannot read the picture") << "\n";
    return 2;
  }
  for (int top = 0; top + picture->height <= screen->height; ++top) {
    for (int left = 0; left + picture->width <= screen->width; ++left) {
      if (ShowsAt(*screen, *picture, left, top, within)) {
        std::cout << left << "," << top << "\n";
        return 0;
      }
    }
  }
  if (argc == 3) vesk::WritePng(argv[2], screen->pixels, screen->width, screen->height);
  return 1;
}
