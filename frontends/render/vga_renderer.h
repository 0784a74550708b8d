// The picture of VGA text mode 3: 720x400 pixels of 9x16 cells, drawn from the
// screen buffer, the character generator and the DAC through the attribute
// controller's mapping. The window and the PNG dumps both draw with it.
#pragma once

#include <cstdint>
#include <span>

#include "platform/machine.h"

namespace vesk {

inline constexpr int kCellWidth = 9;
inline constexpr int kCellHeight = 16;
inline constexpr int kPictureWidth = kColumns * kCellWidth;   // 720
inline constexpr int kPictureHeight = kRows * kCellHeight;    // 400

// A pixel as 0x00RRGGBB.
using Pixel = std::uint32_t;

Pixel DacToPixel(Rgb666 c);

// Draws the frame into `pixels`, kPictureWidth x kPictureHeight, row by row.
void RenderFrame(const FrameView& frame, std::span<Pixel> pixels);

}  // namespace vesk
