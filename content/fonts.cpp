/*
 * Reads the font names and glyphs from the end of the data file, through a DataFile that lives
 * only for each load.
 */
#include "content/fonts.h"

#include "content/data_file.h"

namespace vesk {

void ScreenFonts::LoadFontNames() {
  DataFile file(machine_, "LoadFontNames");
  file.Seek(file.Size() - font_layout::kNameTableBytes);
  file.Read(name_table_);
}

void ScreenFonts::LoadFont(std::int32_t n) {
  {
    DataFile file(machine_, "LoadFont");
    file.Seek(font_layout::FontPosition(file.Size(), n));
    file.Read(font_buffer_);
  }
  machine_.LoadUserFont(font_buffer_);
  loaded_ = n;
}

void ScreenFonts::ReloadFonts() {
  LoadFontNames();
  // Zero means no font was loaded yet, so only the names are read.
  if (loaded_ != 0) LoadFont(loaded_);
}

std::string ScreenFonts::FontName(int k) const {
  return ReadField(name_table_, {(k - 1) * font_layout::kNameEntryBytes, font_layout::kNameField.max_length});
}

}  // namespace vesk
