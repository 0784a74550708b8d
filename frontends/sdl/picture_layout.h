// Where the 720x400 picture stands in a window: whole multiples of it (the default:
// every pixel of the VGA the same square block), or stretched to the 4:3 picture of
// the monitor, whose pixels were taller than wide. Centred, black around it.
#pragma once

#include <optional>
#include <string_view>

namespace vesk {

enum class Scaling { Whole, Monitor4x3 };

// The scaling a --scale value names, and the names there are (the host reads
// them, with no SDL behind it).
constexpr std::optional<Scaling> ScalingNamed(std::string_view name) {
  if (name == "whole") return Scaling::Whole;
  if (name == "4:3") return Scaling::Monitor4x3;
  return std::nullopt;
}
inline constexpr std::string_view kScalingNames = "whole or 4:3";

struct PictureRect {
  int x = 0, y = 0, w = 0, h = 0;
  friend constexpr bool operator==(const PictureRect&, const PictureRect&) = default;
};

struct WindowSize {
  int w = 0, h = 0;
  friend constexpr bool operator==(const WindowSize&, const WindowSize&) = default;
};

// The picture's place in an output of `width` x `height` pixels. With Whole scaling
// an output smaller than one picture gets the largest that fits in its proportions.
PictureRect PlacePicture(int width, int height, Scaling scaling);

// The window to open within a usable desktop area: the largest whole multiple of
// the picture (of 720x540 with 4:3) that fits, and at least one.
WindowSize DefaultWindowSize(int usable_width, int usable_height, Scaling scaling);

}  // namespace vesk
