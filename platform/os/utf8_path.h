// Paths to and from the UTF-8 strings the program, its options and its files use.
// On Windows a std::filesystem::path made from a std::string takes the bytes as
// one character each, so every path built from text goes through here. Stateless.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vesk {

std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string Utf8Of(const std::filesystem::path& path);

}  // namespace vesk
