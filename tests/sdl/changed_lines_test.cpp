// The lines the window puts up again: from the first that differs to the last,
// the picture's first and last lines included, none for the same picture.
#include "frontends/sdl/changed_lines.h"

#include <gtest/gtest.h>

#include <vector>

namespace vesk {
namespace {

TEST(ChangedLines, FromTheFirstLineThatDiffersToTheLast) {
  const std::vector<Pixel> before(static_cast<std::size_t>(kPictureWidth) * kPictureHeight, 0x112233);
  auto changed = [&](std::vector<std::pair<int, int>> pixels) {  // (x, y) set to another colour
    std::vector<Pixel> after = before;
    for (const auto& [x, y] : pixels) after[static_cast<std::size_t>(y) * kPictureWidth + x] = 0xFFFFFF;
    return ChangedLines(after, before);
  };
  EXPECT_EQ(changed({}), std::nullopt) << "the same picture";
  EXPECT_EQ(changed({{0, 0}}), (std::pair{0, 1})) << "the first pixel";
  EXPECT_EQ(changed({{kPictureWidth - 1, kPictureHeight - 1}}), (std::pair{kPictureHeight - 1, kPictureHeight}))
      << "the last pixel";
  EXPECT_EQ(changed({{5, 16}, {719, 31}}), (std::pair{16, 32})) << "a row of cells, its last pixel included";
  EXPECT_EQ(changed({{0, 0}, {0, kPictureHeight - 1}}), (std::pair{0, kPictureHeight})) << "the whole height";
}

}  // namespace
}  // namespace vesk
