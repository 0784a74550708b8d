/*
 * Looks a clip's extension up in kClipFormats and lists the table's extensions for messages, so
 * both follow the same rows.
 */
#include "frontends/record/clip_formats.h"

#include <algorithm>
#include <cctype>

namespace vesk {

const ClipFormat* ClipFormatOf(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  // The unsigned char parameter keeps tolower defined for bytes above 127; "A.GIF" finds the
  // ".gif" row.
  std::ranges::transform(extension, extension.begin(), [](unsigned char c) { return std::tolower(c); });
  const auto* format = std::ranges::find(kClipFormats, extension, &ClipFormat::extension);
  return format == kClipFormats.end() ? nullptr : format;
}

std::string ClipExtensions() {
  std::string list;
  for (std::size_t i = 0; i < kClipFormats.size(); ++i) {
    if (i > 0) list += i + 1 == kClipFormats.size() ? " or " : ", ";
    list += kClipFormats[i].extension;
  }
  return list;
}

}  // namespace vesk
