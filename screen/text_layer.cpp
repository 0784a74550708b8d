#include "screen/text_layer.h"

#include <cctype>

namespace vesk {

std::uint8_t PipeCodeValue(std::string_view two) {
  std::size_t i = 0;
  while (i < two.size() && two[i] == ' ') ++i;
  bool negative = false;
  if (i < two.size() && (two[i] == '+' || two[i] == '-')) negative = two[i++] == '-';
  const bool hex = i < two.size() && two[i] == '$';
  if (hex) ++i;
  if (i == two.size()) return 0;  // nothing, or a sign or "$" alone
  int value = 0;
  for (; i < two.size(); ++i) {
    const auto c = static_cast<unsigned char>(two[i]);
    if (std::isdigit(c)) {
      value = value * (hex ? 16 : 10) + (c - '0');
    } else if (hex && std::isxdigit(c)) {
      value = value * 16 + (std::tolower(c) - 'a' + 10);
    } else {
      return 0;
    }
  }
  return static_cast<std::uint8_t>(negative ? -value : value);
}

void TextLayer::PutCell(int offset, std::uint8_t ch, std::uint8_t attr) {
  if (offset < 0 || offset + 1 >= kScreenBytes) return;
  auto screen = machine_.TextBuffer();
  screen[offset + 1] = attr;
  screen[offset] = ch;
}

void TextLayer::WriteAt(int column, int row, std::string_view text, std::uint8_t attr) {
  int p = (row - 1) * kRowBytes + (column - 1) * 2;
  for (char c : text) {
    PutCell(p, static_cast<std::uint8_t>(c), attr);
    p += 2;
  }
}

void TextLayer::WritePipeAt(int column, int row, std::string_view text) {
  int p = (row - 1) * kRowBytes + (column - 1) * 2;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '|') {
      pipe_attribute_ = PipeCodeValue(text.substr(i + 1, 2));
      i += 3;
    } else {
      PutCell(p, static_cast<std::uint8_t>(text[i]), pipe_attribute_);
      p += 2;
      ++i;
    }
  }
}

void TextLayer::ClearScreen() {
  const int first = origin_row_ * kRowBytes + origin_column_ * 2;
  const int end = (last_row_ + 1) * (last_column_ + 1) * 2;
  for (int p = first; p < end; p += 2) PutCell(p, 0, text_attribute_);
  GotoXY(1, 1);
}

void TextLayer::SetTextColor(std::uint8_t colour) {
  if (colour > 15) colour = static_cast<std::uint8_t>((colour & 0x0F) | 0x80);
  text_attribute_ = static_cast<std::uint8_t>((text_attribute_ & 0x70) | colour);
}

void TextLayer::GotoXY(int column, int row) {
  machine_.Bda().Write8(bda::kCursorColumn, static_cast<std::uint8_t>(column + origin_column_ - 1));
  machine_.Bda().Write8(bda::kCursorRow, static_cast<std::uint8_t>(row + origin_row_ - 1));
}

int TextLayer::WhereX() const {
  return static_cast<std::uint8_t>(machine_.Bda().Read8(bda::kCursorColumn) - origin_column_ + 1);
}

int TextLayer::WhereY() const {
  return static_cast<std::uint8_t>(machine_.Bda().Read8(bda::kCursorRow) - origin_row_ + 1);
}

bool TextLayer::KeyPressed() const {
  return machine_.Bda().Read16(bda::kKeyboardHead) != machine_.Bda().Read16(bda::kKeyboardTail);
}

// INT 15h AH=86h takes microseconds in CX:DX, the 32-bit product ms x 1000.
void TextLayer::WaitMs(std::uint16_t ms) { machine_.BiosWait(static_cast<std::uint32_t>(ms) * 1000); }

}  // namespace vesk
