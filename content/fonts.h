// The 17 screen fonts. State: the font-name table (221 bytes from the end
// of the data file, 17 entries of a length byte and up to 12 characters), read
// once at start-up, and the font buffer, the last font read (256 glyphs of 16
// bytes), which LoadFont hands to the character generator, and that font's number.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "format/font_layout.h"
#include "platform/machine.h"

namespace vesk {

class ScreenFonts {
 public:
  explicit ScreenFonts(Machine& machine) : machine_(machine) {}

  void LoadFontNames();
  // Reads font n (1 to 17) and loads it into the character generator; the screen
  // shows it at once, its cells unchanged.
  void LoadFont(std::int32_t n);
  // The font the magazine loads before its main menu.
  static constexpr std::int32_t kStartFont = 5;
  // The names and the font on screen read again, from a data file taken anew.
  void ReloadFonts();
  // The name of font k, 1 to 17, in code page 437.
  std::string FontName(int k) const;

 private:
  Machine& machine_;
  std::array<std::uint8_t, font_layout::kNameTableBytes> name_table_{};
  FontBytes font_buffer_{};
  std::int32_t loaded_ = 0;  // none yet
};

}  // namespace vesk
