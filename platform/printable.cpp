/*
 * Decodes the text one character at a time and copies each one's own bytes, or escapes them when
 * it is a control or malformed.
 */
#include "platform/printable.h"

#include <cstdio>

#include "platform/cp437.h"

namespace vesk {
namespace {

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

void AppendEscaped(std::string& out, const char* format, unsigned value) {
  char escaped[8];
  std::snprintf(escaped, sizeof escaped, format, value);
  out += escaped;
}

}  // namespace

std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    std::string_view rest = text;
    const char32_t c = *DecodeUtf8(rest);
    const std::string_view taken = text.substr(0, text.size() - rest.size());
    // A real U+FFFD in the text decodes to the same value as a broken sequence, so its three bytes
    // EF BF BD tell it apart.
    const bool malformed = c == U'\uFFFD' && taken != "\xEF\xBF\xBD";
    if (malformed || (IsControl(c) && taken.size() == 1)) {
      for (const char byte : taken) AppendEscaped(out, "\\x%02x", static_cast<unsigned char>(byte));
    } else if (IsControl(c)) {
      AppendEscaped(out, "\\u%04x", static_cast<unsigned>(c));
    } else {
      out += taken;
    }
    text = rest;
  }
  return out;
}

}  // namespace vesk
