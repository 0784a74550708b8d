#include "platform/screen_words.h"

#include <cctype>
#include <utility>

#include "platform/cp437.h"

namespace vesk {
namespace {

// Code page 437's letters beyond ASCII are Latin (from U+00C0) and Greek ones;
// its other characters above 7Fh are signs, lines and shades.
bool IsWordCharacter(char32_t c) {
  return c < 0x80 ? std::isalnum(static_cast<unsigned char>(c)) != 0 : c >= 0xC0 && c < 0x2000;
}

}  // namespace

std::string SpokenLine(std::string_view cp437) {
  std::string out;
  bool words = false;
  bool blank_due = false;
  for (const char byte : cp437) {
    const char32_t c = Cp437ToUnicode(static_cast<std::uint8_t>(byte));
    if (IsDrawing(c)) {
      blank_due = !out.empty();
      continue;
    }
    if (c == U' ' || c == 0 || c == 0xA0) {
      blank_due = !out.empty();
      continue;
    }
    if (blank_due) out += ' ';
    blank_due = false;
    AppendUtf8(out, c);
    words = words || IsWordCharacter(c);
  }
  return words ? out : std::string();
}

void WordsStore::Say(ScreenWords words) {
  for (std::string& line : words.lines) line = SpokenLine(line);
  words.heading = SpokenLine(words.heading);
  words.shown = words.shown.empty() ? words_.shown : SpokenLine(words.shown);
  if (words == words_) return;
  words_ = std::move(words);
  ++changes_;
}

void WordsStore::Note(std::string_view cp437_line) {
  note_ = SpokenLine(cp437_line);
  ++notes_;
  ++changes_;
}

}  // namespace vesk
