// The picture of VGA text mode 3: 720x400 pixels of 9x16 cells, drawn from the
// screen buffer, the character generator and the DAC through the attribute
// controller's mapping. The window and the PNG dumps both draw with it.
#pragma once

#include <array>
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
// Colour number 0-15 of an attribute as the frame's DAC shows it.
Pixel TextColourPixel(const FrameView& frame, int colour);

// Draws the frame into `pixels`, kPictureWidth x kPictureHeight, row by row.
void RenderFrame(const FrameView& frame, std::span<Pixel> pixels);

// Draws only the text rows first_row to end_row - 1 (from 0), cursor included,
// and leaves the rest of `pixels` as it is.
void RenderRows(const FrameView& frame, std::span<Pixel> pixels, int first_row, int end_row);

// The same picture as 4-bit palette indices, two pixels a byte (the first in
// the high half, as PNG packs them), colour number n drawn as index_of_colour[n]:
// only the text rows first_row to end_row - 1, into `lines` of kPackedLineBytes
// from the top line of first_row on.
inline constexpr int kPackedLineBytes = kPictureWidth / 2;
void RenderRowNibbles(const FrameView& frame, const std::array<std::uint8_t, 16>& index_of_colour,
                      std::span<std::uint8_t> lines, int first_row, int end_row);

}  // namespace vesk
