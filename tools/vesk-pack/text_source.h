// Text sources of articles: UTF-8 or code page 437, one paragraph a line, pipe
// codes ("|" and two characters, the program's own rule) setting the attribute of
// what follows, words wrapped at 80 columns. The result is rows of 160 bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "tools/vesk-pack/look_alikes.h"

namespace vesk::pack {

struct ImportedText {
  std::vector<std::uint8_t> cells;
  // What is likely an editor's mistake, each with its line (and column): a bar
  // that is no pipe code, a line wider than the screen, a file read as code page 437.
  std::vector<std::string> warnings;
};

// The text ends at an end-of-file byte 1Ah. Valid UTF-8 is read as Unicode,
// anything else as code page 437; a file of UTF-8 with stray other bytes is
// refused. A character code page 437 cannot show is written as its look-alike
// (one warning for each such character, naming every place), or refused when
// it has none or `typography` is Strict (all of them, a line each). Tabs go to the next multiple of 8 columns. The attribute
// carries over from line to line, as on the screen.
ImportedText ImportText(std::span<const std::uint8_t> bytes, std::uint8_t attribute, const std::filesystem::path& file,
                        Typography typography = Typography::LookAlikes);

}  // namespace vesk::pack
