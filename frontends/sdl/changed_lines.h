// The pixel lines in which two 720x400 pictures differ: the window puts up only
// those. No state.
#pragma once

#include <optional>
#include <span>
#include <utility>

#include "frontends/render/vga_renderer.h"

namespace vesk {

// The first line that differs and the line after the last one, none when the
// pictures are the same.
std::optional<std::pair<int, int>> ChangedLines(std::span<const Pixel> a, std::span<const Pixel> b);

}  // namespace vesk
