// Lays out a data file: the index records from byte 0, the bodies after them in
// index order, then the 17 fonts (font 17 first) and the font-name table at the
// end. The result is what the reader loads, byte for byte.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "format/font_layout.h"
#include "platform/types.h"

namespace vesk::pack {

// Strings in code page 437, each within its field's maximum.
struct PackedArticle {
  std::string title, author, category, kind;
  std::vector<std::uint8_t> body;  // rows of 160 bytes
};

struct PackedFont {
  std::string name;  // 1 to 12 characters
  FontBytes glyphs{};
};

using PackedFonts = std::array<PackedFont, font_layout::kFonts>;

// Throws std::invalid_argument naming the article or font whose field does not
// fit, or when the file would pass the 2 GB that 32-bit offsets reach.
std::vector<std::uint8_t> AssembleIssue(std::span<const PackedArticle> articles, const PackedFonts& fonts);

}  // namespace vesk::pack
