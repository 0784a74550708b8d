// The PC stand-in: one object for the machine the program runs on.
//  - memory: the text buffer of page 0 at B800h (4000 bytes), the BIOS data area
//  - the VGA: DAC, input status register 1, character generator, the CRT
//    controller's cursor registers
//  - the keyboard: BIOS ring, port 60h, typematic repeat
//  - BIOS and DOS services: mode set, waits, key input, console output, and the
//    files through the DOS file services the host gives it
//  - time: the machine clock, moved on only by its frontend while the program waits
//  - the screen's words: what it says, for readers who cannot see it
// The program reads and writes these bytes as the DOS program did; frontends read
// them to present a frame and feed input through the keyboard.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "platform/bios_data_area.h"
#include "platform/crt_controller.h"
#include "platform/dos_file_services.h"
#include "platform/frontend.h"
#include "platform/keyboard.h"
#include "platform/screen_words.h"
#include "platform/sound.h"
#include "platform/types.h"
#include "platform/vga_dac.h"

namespace vesk {

namespace port {
inline constexpr std::uint16_t kKeyboardData = 0x60;
inline constexpr std::uint16_t kDacReadIndex = 0x3C7;
inline constexpr std::uint16_t kDacWriteIndex = 0x3C8;
inline constexpr std::uint16_t kDacData = 0x3C9;
inline constexpr std::uint16_t kInputStatus1 = 0x3DA;
}  // namespace port

// Blinking characters: 16 frames shown, 16 hidden. Cursor: 8 frames on, 8 off,
// as the CRT controller's frame counter divides it (the faster of the two
// rates that references give).
inline constexpr int kBlinkFrames = 16;
inline constexpr int kCursorFrames = 8;

// Everything a frontend needs to draw one frame. The cursor is the CRT
// controller's: its scan lines in the 16-line cell and its cell, which the BIOS
// data area's cursor bytes do not move.
struct FrameView {
  std::span<const std::uint8_t, kScreenBytes> screen;
  const Palette& dac;
  const FontBytes& font;
  CursorShape cursor_lines;  // registers 0Ah and 0Bh
  int cursor_column;         // from 0
  int cursor_row;
  bool blink_visible;   // blinking characters shown in this frame
  bool cursor_visible;  // the cursor's blink phase
  // Attribute controller mode bit 3 clear (iCE colours): bit 7 of an attribute
  // is the background's intensity, and nothing blinks. The reader's machine keeps
  // the bit set; pictures drawn for iCE colours are shown this way outside it.
  bool bright_backgrounds = false;

  // The cursor is on and stands on the screen, whatever its phase.
  bool CursorShows() const { return !cursor_lines.Hidden() && CellPosition{cursor_column, cursor_row}.OnScreen(); }
};

class Machine {
 public:
  // `files`: the DOS file services the host gives the program, for the machine's life.
  explicit Machine(DosFileServices& files);
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  void Attach(Frontend& frontend) { frontend_ = &frontend; }
  // The sink that hears of every step of the clock; nullptr for none.
  void AttachSound(SoundSink* sink) { sound_ = sink; }

  // --- the program's side ---
  std::span<std::uint8_t, kScreenBytes> TextBuffer() { return text_; }
  BiosDataArea& Bda() { return bda_; }
  const BiosDataArea& Bda() const { return bda_; }
  std::uint8_t In(std::uint16_t port);
  void Out(std::uint16_t port, std::uint8_t value);

  // INT 10h
  void SetVideoMode3();                      // AX=0003h
  void SetCursorShape(CursorShape shape);    // AH=01h
  void SetCursorPosition(CellPosition cell);  // AH=02h, page 0
  void LoadUserFont(const FontBytes& font);  // AX=1100h, block 0, 256 glyphs from 0
  // INT 15h AH=86h: waits the given microseconds.
  void BiosWait(std::uint32_t microseconds);
  // INT 16h AH=03h
  Typematic GetTypematic() const { return keyboard_.GetTypematic(); }  // AL=06h
  void SetTypematic(Typematic t) { keyboard_.SetTypematic(t); }         // AL=05h
  // INT 21h AH=07h: one key without echo; 0 announces an extended key's scan code.
  std::uint8_t DosReadKey();
  // INT 21h AH=40h on standard output: teletype output at the BIOS cursor.
  void DosWriteConsole(std::string_view cp437);
  DosFileServices& Files() { return files_; }
  // Returns at the start of the next vertical retrace (never inside the one that
  // is running), as the loop on bit 3 of port 3DAh would.
  void WaitRetrace();
  // What the screen says in words (screen_words.h), beside what it shows.
  void Say(ScreenWords cp437_words) { words_.Say(std::move(cp437_words)); }
  void Note(std::string_view cp437_line) { words_.Note(cp437_line); }
  // The music kit's side of the words: what plays, and why nothing is heard.
  void SayPlaying(std::string utf8) { words_.SetPlaying(std::move(utf8)); }
  void SaySoundTrouble(std::string utf8) { words_.SetSoundTrouble(std::move(utf8)); }
  // The program's exit procedure begins (Turbo Pascal's ExitProc): tells the frontend.
  void ProgramEnding() {
    if (frontend_) frontend_->ProgramEnding(*this);
  }

  // --- the frontend's side ---
  Nanos Now() const { return now_; }
  // Moves the clock on to `t` and delivers the typematic repeats due by then.
  void AdvanceTo(Nanos t);
  Keyboard& Keys() { return keyboard_; }
  void KeyDown(const PcKey& key, bool repeat = true) { keyboard_.KeyDown(key, now_, repeat); }
  void KeyUp(std::uint8_t make) { keyboard_.KeyUp(make); }
  FrameView Frame() const { return FrameAt(FrameNumber()); }
  // The frame as the screen stands now, drawn in the blink and cursor phases of
  // frame number `frame` (a recording gives each frame a wait let pass its own).
  FrameView FrameAt(std::int64_t frame) const;
  const ScreenBytes& Screen() const { return text_; }
  const WordsStore& Words() const { return words_; }
  const VgaDac& Dac() const { return dac_; }
  const FontBytes& Font() const { return font_; }
  // The shape the program last gave the BIOS, in the 8-line units of its call.
  CursorShape Cursor() const { return cursor_shape_; }
  const CrtController& Crtc() const { return crtc_; }
  // The retrace count since power-on: frame number k runs from k to k+1 periods.
  std::int64_t FrameNumber() const { return now_ / kRetracePeriod; }

 private:
  Frontend& Host();
  void ScrollUp();

  ScreenBytes text_{};
  BiosDataArea bda_;
  VgaDac dac_;
  FontBytes font_{};
  CursorShape cursor_shape_;
  CrtController crtc_;
  Keyboard keyboard_{bda_};
  DosFileServices& files_;
  WordsStore words_;
  std::optional<std::uint8_t> pending_scan_;  // the second half of an extended key
  Nanos now_ = 0;
  Frontend* frontend_ = nullptr;
  SoundSink* sound_ = nullptr;
};

}  // namespace vesk
