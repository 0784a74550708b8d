// The 17 screen fonts. State: the font-name table (221 bytes from the end
// of the data file, 17 entries of a length byte and up to 12 characters), read
// once at start-up, and the font buffer, the last font read (256 glyphs of 16
// bytes), which LoadFont hands to the character generator.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "content/article_record.h"
#include "platform/machine.h"

namespace vesk {

namespace font_layout {
inline constexpr int kFonts = 17;
inline constexpr RecordField kNameField{0, 12};  // within its entry
inline constexpr int kNameEntryBytes = kNameField.Width();  // a length byte and 12 characters
inline constexpr int kNameTableBytes = kFonts * kNameEntryBytes;  // 221
static_assert(kNameTableBytes == 221);
// The fonts and the name table: the last bytes of the file.
inline constexpr std::int64_t kAreaBytes = std::int64_t{kFonts} * kFontBytes + kNameTableBytes;
// Where font k (1 to 17) starts, counted back from the end of the file.
constexpr std::int64_t FontPosition(std::int64_t file_size, std::int32_t k) {
  return file_size - (static_cast<std::int64_t>(k) * kFontBytes + kNameTableBytes);
}
}  // namespace font_layout

class ScreenFonts {
 public:
  explicit ScreenFonts(Machine& machine) : machine_(machine) {}

  void LoadFontNames();
  // Reads font n (1 to 17) and loads it into the character generator; the screen
  // shows it at once, its cells unchanged.
  void LoadFont(std::int32_t n);
  // The name of font k, 1 to 17, in code page 437.
  std::string FontName(int k) const;

 private:
  Machine& machine_;
  std::array<std::uint8_t, font_layout::kNameTableBytes> name_table_{};
  FontBytes font_buffer_{};
};

}  // namespace vesk
