// The direct-video text layer. State: the current attribute (7 at start), the text
// window (the whole screen, never changed) and the attribute that pipe codes set,
// which carries over from one WritePipeAt to the next. Cells go straight into the
// text buffer; the cursor is the BIOS's, in the BIOS data area.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/machine.h"

namespace vesk {

class TextLayer {
 public:
  explicit TextLayer(Machine& machine) : machine_(machine) {}

  // Writes the text from (column, row) on, running on into the next row past
  // column 80; cells beyond the screen's 2000 are not written.
  void WriteAt(int column, int row, std::string_view text, std::uint8_t attr);
  void WriteAt(int column, int row, std::uint8_t attr, std::string_view text) { WriteAt(column, row, text, attr); }
  void WritePipeAt(int column, int row, std::string_view text);
  void ClearScreen();
  void SetTextColor(std::uint8_t colour);
  std::uint8_t TextAttribute() const { return text_attribute_; }
  void SetTextAttribute(std::uint8_t attr) { text_attribute_ = attr; }
  void GotoXY(int column, int row);
  int WhereX() const;
  int WhereY() const;
  std::uint8_t ReadKey() { return machine_.DosReadKey(); }
  // A key word waits in the BIOS buffer: its head and tail differ.
  bool KeyPressed() const;
  void WaitMs(std::uint16_t ms);
  // What the screen says in words, beside what is written on it (code page 437).
  void Say(ScreenWords words) { machine_.Say(std::move(words)); }
  // One line the screen does not keep, told once: what an action came to.
  void Note(std::string_view line) { machine_.Note(line); }

 private:
  void PutCell(int offset, std::uint8_t ch, std::uint8_t attr);

  Machine& machine_;
  std::uint8_t text_attribute_ = 7;
  // The text window, from 0: origin column and row, last column and row.
  std::uint8_t origin_column_ = 0, origin_row_ = 0, last_column_ = 79, last_row_ = 24;
  std::uint8_t pipe_attribute_ = 0;
};

}  // namespace vesk
