// Font sources: PSF1 and PSF2 console fonts of 8x16 glyphs, BDF fonts with 8x16
// cells, and raw 4096-byte character sets; and PSF2 files written back out. A
// font with a Unicode table is put into code page 437 order through it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/types.h"

namespace vesk::pack {

struct ImportedFont {
  FontBytes glyphs{};
  // Characters of code page 437 the font has no glyph for, drawn with the
  // adapter's own glyphs instead.
  int borrowed = 0;
};

// Told apart by content (PSF magic numbers, "STARTFONT"), a raw set by its size.
ImportedFont ImportFont(std::span<const std::uint8_t> bytes, const std::filesystem::path& file);

// A PSF2 file of 256 glyphs with a Unicode table mapping glyph c to what code
// page 437 byte c shows.
std::vector<std::uint8_t> ExportPsf2(const FontBytes& font);

}  // namespace vesk::pack
