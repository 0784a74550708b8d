// The readable source form of a built-in screen (.screen files):
//
//   # comments
//   screen NAME 80x24          the image's name and size (24 or 25 rows)
//   chars                      then one line of UTF-8 text per row (code page 437
//   ...                        characters; short lines end in blanks)
//   foreground                 then one line of hex digits per row (0-F)
//   ...
//   background                 then one line of hex digits per row (0-7; 8-F add blink)
//   ...
//
// A missing digit or a '.' means 7 in the foreground and 0 in the background.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

struct ScreenSource {
  std::string name;
  int rows = 0;
  std::vector<std::uint8_t> cells;  // rows x 160 bytes
};

// Returns false with `error` naming the line and what is wrong.
bool ParseScreenSource(std::string_view text, ScreenSource& out, std::string& error);

}  // namespace vesk
