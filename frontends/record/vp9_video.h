// A clip's pictures as VP9 through libvpx itself, lossless in planar RGB (green,
// blue, red as libvpx's Y, U, V planes, as libavcodec hands them over), with an
// active map: the 16x16 blocks that are as in the picture before are marked
// inactive and coded as copies of it, so a small change (the cursor, a menu's
// bar, a transition's strip) costs little; libavcodec's wrapper of libvpx takes
// no such map. The packets go into a stream of the clip's muxer. State: the
// encoder, its image, the map and the stream.
#pragma once

extern "C" {
#include <libavformat/avformat.h>
}
#include <vpx/vpx_encoder.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "frontends/record/clip.h"

namespace vesk {

class Vp9Video {
 public:
  Vp9Video() = default;
  ~Vp9Video();
  Vp9Video(const Vp9Video&) = delete;
  Vp9Video& operator=(const Vp9Video&) = delete;

  // Adds the stream to `format`, counting time in milliseconds; returns what
  // failed, or nothing.
  std::string Open(AVFormatContext* format, ClipShape shape);
  // `picture` from millisecond `tick` on; `before` is the picture the clip
  // showed until then (none: every block is new).
  std::string Encode(std::span<const Pixel> picture, std::span<const Pixel> before, std::int64_t tick);
  // The encoder emptied into the stream.
  std::string Finish();

 private:
  void MarkChangedBlocks(std::span<const Pixel> picture, std::span<const Pixel> before);
  std::string Pass(const vpx_image_t* image, std::int64_t tick);

  AVFormatContext* format_ = nullptr;
  AVStream* stream_ = nullptr;
  vpx_codec_ctx_t codec_{};
  bool opened_ = false;
  vpx_image_t* image_ = nullptr;
  ClipShape shape_;
  std::vector<std::uint8_t> active_;  // a byte a 16x16 block, row by row
};

}  // namespace vesk
