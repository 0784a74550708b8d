/*
 * Writes character and attribute pairs into the text buffer and keeps the cursor in the BIOS data
 * area. The writers turn positions counted from 1 into byte offsets and pass each cell to PutCell,
 * which drops those off the screen. Writing text leaves the cursor where it is; ClearScreen moves
 * it home.
 */
#include "screen/text_layer.h"

#include "format/pipe_codes.h"
#include "platform/cell.h"

namespace vesk {

void TextLayer::PutCell(int offset, std::uint8_t ch, std::uint8_t attr) {
  if (offset < 0 || offset + 1 >= kScreenBytes) return;
  auto screen = machine_.TextBuffer();
  screen[offset + 1] = attr;
  screen[offset] = ch;
}

void TextLayer::WriteAt(int column, int row, std::string_view text, std::uint8_t attr) {
  int p = CellOffset(column - 1, row - 1);
  for (char c : text) {
    PutCell(p, static_cast<std::uint8_t>(c), attr);
    p += kCellBytes;
  }
}

void TextLayer::WritePipeAt(int column, int row, std::string_view text) {
  int p = CellOffset(column - 1, row - 1);
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '|') {
      // A bar takes the next two characters with it; near the end substr gives fewer, and i passes
      // the size and ends the loop.
      pipe_attribute_ = PipeCodeValue(text.substr(i + 1, 2));
      i += 3;
    } else {
      PutCell(p, static_cast<std::uint8_t>(text[i]), pipe_attribute_);
      p += kCellBytes;
      ++i;
    }
  }
}

void TextLayer::ClearScreen() {
  const int first = CellOffset(origin_column_, origin_row_);
  const int end = (last_row_ + 1) * (last_column_ + 1) * kCellBytes;
  for (int p = first; p < end; p += kCellBytes) PutCell(p, 0, text_attribute_);
  GotoXY(1, 1);
}

void TextLayer::SetTextColor(std::uint8_t colour) {
  // Colours above 15 keep their low four bits and set the blink bit: 20 becomes 84h. The mask
  // below keeps the background and drops an earlier blink.
  if (colour > 15) colour = static_cast<std::uint8_t>((colour & 0x0F) | 0x80);
  text_attribute_ = static_cast<std::uint8_t>((text_attribute_ & 0x70) | colour);
}

void TextLayer::GotoXY(int column, int row) {
  machine_.Bda().Write8(bda::kCursorColumn, static_cast<std::uint8_t>(column + origin_column_ - 1));
  machine_.Bda().Write8(bda::kCursorRow, static_cast<std::uint8_t>(row + origin_row_ - 1));
}

int TextLayer::WhereX() const {
  // The inverse of GotoXY: a stored 0 is column 1.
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
