#include "platform/machine.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "platform/builtin_font.h"
#include "platform/cell.h"

namespace vesk {
namespace {

// The VGA BIOS's cursor emulation (on in mode 3) turns a shape given in the
// 8-line cells of older adapters into lines of the 16-line cell when it programs
// the CRT controller:
//  - start after end: from the end line down to the last line (nothing when end is 0);
//  - an end line of 0 to 3: kept as it is, at the top of the cell;
//  - a shape more than two lines tall: a block down to the last line, from the
//    start line when it is 0 to 2, from the middle of the cell otherwise;
//  - a thin shape keeps its thickness and ends one line above the bottom, so the
//    standard 6-7 shows on lines 13 and 14 (the CRT controller's 0Dh-0Eh of mode 3).
// Codes with bits 5 to 7 set go to the controller as they are.
CursorShape EmulatedCursorLines(CursorShape shape) {
  constexpr int kLastLine = kGlyphBytes - 1;
  const int start = shape.start;
  const int end = shape.end;
  const auto lines = [](int first, int last) {
    return CursorShape{static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(last)};
  };
  if ((start | end) & 0xE0) return shape;
  if (end < start) return end == 0 ? shape : lines(end, kLastLine);
  if (end <= 3) return shape;
  if (start + 2 < end) return lines(start > 2 ? kGlyphBytes / 2 : start, kLastLine);
  return lines(start - end + kLastLine - 1, kLastLine - 1);
}

}  // namespace

Machine::Machine(DosFileServices& files) : files_(files) {
  SetVideoMode3();
}

Frontend& Machine::Host() {
  if (!frontend_) throw std::logic_error("the machine waits with no frontend attached");
  return *frontend_;
}

std::uint8_t Machine::In(std::uint16_t p) {
  switch (p) {
    case port::kKeyboardData:
      if (!keyboard_.AnyKeyDown()) Host().PollKeyboard(*this);
      return keyboard_.Port60();
    case port::kDacData: return dac_.ReadData();
    case port::kInputStatus1: {
      if (frontend_) frontend_->Sync(*this);
      const bool in_retrace = now_ % kRetracePeriod < kRetraceLength;
      return in_retrace ? 0x08 : 0x00;
    }
    default: return 0xFF;
  }
}

void Machine::Out(std::uint16_t p, std::uint8_t value) {
  switch (p) {
    case port::kDacReadIndex: dac_.WriteReadIndex(value); break;
    case port::kDacWriteIndex: dac_.WriteWriteIndex(value); break;
    case port::kDacData: dac_.WriteData(value); break;
    default: break;
  }
}

// The mode set clears the page to blanks in attribute 7, homes the cursor with
// its standard shape, and loads the standard palette and character set.
void Machine::SetVideoMode3() {
  for (std::size_t i = 0; i < text_.size(); i += 2) {
    text_[i] = 0x20;
    text_[i + 1] = 0x07;
  }
  bda_.Write8(bda::kVideoMode, 3);
  SetCursorPosition({0, 0});
  SetCursorShape({});
  dac_.Load(Mode3Palette());
  font_ = BuiltinFont();
}

void Machine::SetCursorShape(CursorShape shape) {
  cursor_shape_ = shape;
  bda_.Write8(bda::kCursorStartLine, shape.start);
  bda_.Write8(bda::kCursorEndLine, shape.end);
  crtc_.SetCursorLines(EmulatedCursorLines(shape));
}

void Machine::SetCursorPosition(CellPosition cell) {
  bda_.Write8(bda::kCursorColumn, static_cast<std::uint8_t>(cell.column));
  bda_.Write8(bda::kCursorRow, static_cast<std::uint8_t>(cell.row));
  crtc_.SetCursorCell(cell);
}

void Machine::LoadUserFont(const FontBytes& font) { font_ = font; }

void Machine::BiosWait(std::uint32_t microseconds) {
  Host().Sync(*this);
  Host().Wait(*this, now_ + static_cast<Nanos>(microseconds) * 1000, false);
}

std::uint8_t Machine::DosReadKey() {
  if (pending_scan_) {
    const std::uint8_t scan = *pending_scan_;
    pending_scan_.reset();
    return scan;
  }
  // DOS waits until a key is there, however often the frontend wakes up.
  while (keyboard_.BufferEmpty()) {
    Host().Sync(*this);
    Host().Wait(*this, std::numeric_limits<Nanos>::max(), true);
  }
  const KeyWord word = *keyboard_.Pop();
  if (word.character == 0 || word.character == 0xE0) {
    if (word.character == 0xE0 && word.scan == 0) return 0xE0;
    pending_scan_ = word.scan;
    return 0;
  }
  return word.character;
}

void Machine::ScrollUp() {
  std::copy(text_.begin() + kRowBytes, text_.end(), text_.begin());
  for (int i = kScreenBytes - kRowBytes; i < kScreenBytes; i += 2) {
    text_[i] = 0x20;
    text_[i + 1] = 0x07;
  }
}

// Teletype output as the BIOS does it: the character keeps the cell's attribute,
// CR and LF move the cursor, the last row scrolls the page up. It starts at the
// BIOS data area's cursor and leaves the cursor, the CRT controller's too, after
// the last character.
void Machine::DosWriteConsole(std::string_view cp437) {
  int column = bda_.Read8(bda::kCursorColumn);
  int row = bda_.Read8(bda::kCursorRow);
  auto new_line = [&] {
    if (++row >= kRows) {
      row = kRows - 1;
      ScrollUp();
    }
  };
  for (char ch : cp437) {
    const auto c = static_cast<std::uint8_t>(ch);
    if (c == '\r') {
      column = 0;
    } else if (c == '\n') {
      new_line();
    } else if (c == 8) {
      column = std::max(column - 1, 0);
    } else if (c != 7) {
      if (column >= kColumns || row >= kRows) {
        column = 0;
        new_line();
      }
      text_[CellOffset(column, row)] = c;
      if (++column == kColumns) {
        column = 0;
        new_line();
      }
    }
  }
  if (!cp437.empty()) SetCursorPosition({column, row});
}

void Machine::WaitRetrace() {
  Host().Sync(*this);
  Host().Wait(*this, (FrameNumber() + 1) * kRetracePeriod, false);
}

void Machine::AdvanceTo(Nanos t) {
  if (t <= now_) return;
  now_ = t;
  keyboard_.Advance(now_);
  if (sound_) sound_->AdvanceTo(now_);
}

FrameView Machine::FrameAt(std::int64_t frame) const {
  return FrameView{
      .screen = text_,
      .dac = dac_.Entries(),
      .font = font_,
      .cursor_lines = crtc_.CursorLines(),
      .cursor_column = crtc_.CursorCell().column,
      .cursor_row = crtc_.CursorCell().row,
      .blink_visible = (frame / kBlinkFrames) % 2 == 0,
      .cursor_visible = (frame / kCursorFrames) % 2 == 0,
  };
}

}  // namespace vesk
