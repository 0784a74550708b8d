// Writes a frame as a PNG file of the VGA picture.
#pragma once

#include <cstdio>
#include <filesystem>
#include <span>

#include "frontends/render/vga_renderer.h"

namespace vesk {

// Returns false (with errno set by the failing call) when the file cannot be written.
bool WritePng(const std::filesystem::path& path, std::span<const Pixel> pixels, int width, int height);
// The same into an open stream, left open.
bool WritePng(std::FILE* file, std::span<const Pixel> pixels, int width, int height);

}  // namespace vesk
