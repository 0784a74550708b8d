// A body's blink as an animation (.apng or .gif): the picture with its blinking
// characters shown, then hidden, each for the VGA's 16 retraces (a blink of
// 2.2 Hz), looping. With iCE colours nothing blinks: one still picture.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace vesk::pack {

// The tallest animation, in rows: each of its pictures is held whole.
inline constexpr std::size_t kMaxAnimationRows = 1024;

// Throws PackError when the picture is taller than that, or the file cannot be
// made (a build without the video libraries says so).
void WriteBlinkAnimation(std::span<const std::uint8_t> body, const std::filesystem::path& target, bool ice);

}  // namespace vesk::pack
