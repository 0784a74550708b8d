// Display and keyboard control: video mode, cursor shape, keyboard repeat and
// buffer, the vertical retrace and the palette fades. State: the palette saved at
// start-up (256 entries, components 0 to 63, zeros until SavePalette), the kept
// typematic codes (0 until GetTypematic). Fades work on the DAC itself, reading
// each entry back through the ports at every step.
#pragma once

#include "platform/machine.h"

namespace vesk {

class Display {
 public:
  explicit Display(Machine& machine) : machine_(machine) {}

  void SetTextMode() { machine_.SetVideoMode3(); }
  void HideCursor() { machine_.SetCursorShape({0xFF, 0xFF}); }
  void ShowCursor() { machine_.SetCursorShape({0x06, 0x07}); }
  void GetTypematic() { kept_ = machine_.GetTypematic(); }
  void SetFastTypematic() { machine_.SetTypematic({5, 2}); }
  void RestoreTypematic() { machine_.SetTypematic(kept_); }
  void FlushKeyboard();
  void WaitRetrace() { machine_.WaitRetrace(); }

  Rgb666 ReadDac(std::uint8_t entry);
  void WriteDac(std::uint8_t entry, Rgb666 colour);
  void SavePalette();
  void BlackPalette();
  void FadeIn();
  void FadeOut();

  const Palette& SavedPalette() const { return saved_; }

  static constexpr int kFadeSteps = 64;

 private:
  Machine& machine_;
  Palette saved_{};
  Typematic kept_{0, 0};
};

}  // namespace vesk
