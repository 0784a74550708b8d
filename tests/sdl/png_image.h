// PNG files read back for the window tests, and the picture scaled by whole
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

// An 8-bit RGB or RGBA PNG file; none when it cannot be read.
std::optional<Image> ReadPng(const std::filesystem::path& path);

// Every pixel as an n x n block.
Image ScaleUp(const Image& image, int n);

}  // namespace vesk::testing
