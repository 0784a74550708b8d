// A clip read back with libavformat and libavcodec, for the tests: every picture
// with the time it starts and how long its packet says it lasts, and the sound as
// 16-bit stereo.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/types.h"
#include "tests/support/png_image.h"

namespace vesk::testing {

struct DecodedPicture {
  Nanos start = 0;
  Nanos lasting = 0;  // the packet's duration
  Image image;
};

struct DecodedClip {
  std::vector<DecodedPicture> pictures;
  int rate_hz = 0;
  std::vector<std::int16_t> sound;  // left, right, left ...
  Nanos duration = 0;               // the file's, as its container gives it
  // The picture that shows at `t`.
  const DecodedPicture* At(Nanos t) const;
};

// Throws std::runtime_error when the file cannot be read as a clip.
DecodedClip DecodeClip(const std::filesystem::path& path);

}  // namespace vesk::testing
