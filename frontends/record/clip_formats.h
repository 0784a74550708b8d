// The kinds of clip, by the file's extension, and the grid of time each shows
// pictures on: a picture starts at the first tick at or after its retrace, so a
// clip's times stay within one tick of the machine's however long it runs (the
// rounding never adds up), and a retrace whose picture no tick shows is left out.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/types.h"

namespace vesk {

enum class ClipKind { WebM, Matroska, Gif, Apng };

struct ClipFormat {
  std::string_view extension;
  ClipKind kind;
  Nanos tick;
  bool sound;
};

inline constexpr Nanos kMillisecond = 1'000'000;
// Matroska and WebM count time in milliseconds, APNG as we write it too: every
// retrace (14.3 ms) has a tick of its own. GIF counts hundredths, but browsers
// show a delay under two of them as a tenth of a second: a GIF shows at most 50
// pictures a second.
inline constexpr std::array<ClipFormat, 4> kClipFormats{{
    {".webm", ClipKind::WebM, kMillisecond, true},
    {".mkv", ClipKind::Matroska, kMillisecond, true},
    {".gif", ClipKind::Gif, 20 * kMillisecond, false},
    {".apng", ClipKind::Apng, kMillisecond, false},
}};

// The kind `path`'s extension names (in any case), or nullptr.
const ClipFormat* ClipFormatOf(const std::filesystem::path& path);
// The extensions, for a message: ".webm, .mkv, .gif or .apng".
std::string ClipExtensions();

// The tick at which retrace `frame` starts to show: the first at or after it.
constexpr std::int64_t TickOfFrame(std::int64_t frame, Nanos tick) {
  return (frame * kRetracePeriod + tick - 1) / tick;
}

}  // namespace vesk
