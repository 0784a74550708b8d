// The program's text helpers. Texts are code page 437 bytes, at most 255 of them;
// each helper returns a new text and touches neither the screen nor any state.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vesk {

inline constexpr std::size_t kMaxText = 255;

std::string RepeatString(std::string_view text, std::uint8_t n);
std::string UpperCase(std::string_view text);  // only a to z change
std::string PadRight(std::string_view text, std::uint8_t n);
// Appends the host's directory separator unless the path already ends in it.
std::string AddBackslash(std::string_view path);

}  // namespace vesk
