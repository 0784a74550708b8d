// PNG files read back for the tests, and the picture scaled by whole
// multiples as the window shows it.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "frontends/render/vga_renderer.h"

namespace vesk::testing {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;  // row by row, 0x00RRGGBB
  friend bool operator==(const Image&, const Image&) = default;
};

// A PNG file of any colour type and depth, as 8-bit RGB; none when it cannot be read.
std::optional<Image> ReadPng(const std::filesystem::path& path);

// How a PNG file stores its pixels.
struct PngLayout {
  int bit_depth = 0;
  int colour_type = 0;  // PNG_COLOR_TYPE_...: 2 RGB, 3 palette
  int palette_entries = 0;
  friend bool operator==(const PngLayout&, const PngLayout&) = default;
};
std::optional<PngLayout> ReadPngLayout(const std::filesystem::path& path);

// Every pixel as an n x n block.
Image ScaleUp(const Image& image, int n);

}  // namespace vesk::testing
