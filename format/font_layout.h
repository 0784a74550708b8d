// Where the data file keeps its 17 screen fonts: the last bytes of the file, the
// fonts counted back from the end and, after them, the table of their names.
#pragma once

#include <cstdint>

#include "format/article_record.h"
#include "platform/types.h"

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

}  // namespace vesk
