/*
 * Builds each result in a new string; RepeatString and AddBackslash cut theirs at kMaxText, which
 * PadRight's 8-bit width cannot exceed.
 */
#include "screen/text_helpers.h"

#include "platform/dos_file_services.h"

namespace vesk {

std::string RepeatString(std::string_view text, std::uint8_t n) {
  std::string out;
  for (int i = 0; i < n && out.size() < kMaxText; ++i) out += text;
  // The last append may overshoot: 100 bytes three times make 300, cut to 255.
  if (out.size() > kMaxText) out.resize(kMaxText);
  return out;
}

std::string UpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string PadRight(std::string_view text, std::uint8_t n) {
  std::string out(text.substr(0, n));
  out.resize(n, ' ');
  return out;
}

std::string AddBackslash(std::string_view path) {
  std::string out(path);
  const char separator = DosFileServices::Separator();
  // The empty test must come first, as back() needs a character.
  if (out.empty() || out.back() != separator) out += separator;
  return out.substr(0, kMaxText);
}

}  // namespace vesk
