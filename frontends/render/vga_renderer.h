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

// Draws only the text rows first_row to end_row - 1 (from 0), cursor included,
// and leaves the rest of `pixels` as it is.
void RenderRows(const FrameView& frame, std::span<Pixel> pixels, int first_row, int end_row);

}  // namespace vesk
