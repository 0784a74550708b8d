/*
 * Narrows two pictures to one span of lines, searching from the top and then from the bottom;
 * equal lines between differing ones stay inside it.
 */
#include "frontends/sdl/changed_lines.h"

#include <algorithm>
#include <cstddef>

namespace vesk {

std::optional<std::pair<int, int>> ChangedLines(std::span<const Pixel> a, std::span<const Pixel> b) {
  auto line_differs = [&](int y) {
    const std::size_t at = static_cast<std::size_t>(y) * kPictureWidth;
    return !std::equal(a.begin() + at, a.begin() + at + kPictureWidth, b.begin() + at);
  };
  int first = 0;
  while (first < kPictureHeight && !line_differs(first)) ++first;
  if (first == kPictureHeight) return std::nullopt;
  // Line first is known to differ, so the loop stops at first + 1 at the latest.
  int end = kPictureHeight;
  while (!line_differs(end - 1)) --end;
  return std::pair{first, end};
}

}  // namespace vesk
