// Text sources of articles: UTF-8 or code page 437, one paragraph a line, pipe
// codes ("|" and two characters, the program's own rule) setting the attribute of
// what follows, words wrapped at 80 columns. The result is rows of 160 bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace vesk::pack {

// The text ends at an end-of-file byte 1Ah. Valid UTF-8 is read as Unicode (a
// character code page 437 cannot show is an error naming its line); anything
// else as code page 437. The attribute carries over from line to line, as on the screen.
std::vector<std::uint8_t> ImportText(std::span<const std::uint8_t> bytes, std::uint8_t attribute,
                                     const std::filesystem::path& file);

}  // namespace vesk::pack
