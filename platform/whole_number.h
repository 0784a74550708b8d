// Numbers read from text the user or an editor wrote: the whole text is the
// number, with nothing before or after it, so "3x" or " 3" is no number at all.
#pragma once

#include <charconv>
#include <concepts>
#include <optional>
#include <string_view>
#include <system_error>

namespace vesk {

template <std::integral T>
std::optional<T> ParseWholeNumber(std::string_view text, int base = 10) {
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace vesk
