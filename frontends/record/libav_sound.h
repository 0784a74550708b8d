// A clip's sound: the music heard, at the clip's rate (48 kHz, Opus's own; other
// mixing rates resampled to it), each run of frames set in its place by the
// number of its first, silence wherever none was heard, encoded a codec frame at
// a time. State: the encoder and its stream, the resampler of the rate heard, the
// frames waiting for a whole codec frame and the count of frames taken.
#pragma once

extern "C" {
#include <libavutil/audio_fifo.h>
#include <libswresample/swresample.h>
}

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "frontends/record/libav_parts.h"
#include "platform/types.h"

namespace vesk {

class ClipSound {
 public:
  static constexpr int kRateHz = 48000;

  ClipSound() = default;
  ~ClipSound();
  ClipSound(const ClipSound&) = delete;
  ClipSound& operator=(const ClipSound&) = delete;

  // Adds the stream of encoder `codec` to `format`; returns what failed, or nothing.
  std::string Open(AVFormatContext* format, const char* codec);
  std::string Hear(std::span<const std::int16_t> stereo, int rate_hz, std::int64_t first);
  // Silence up to machine time `time` where nothing was heard so far.
  std::string FillTo(Nanos time);
  // The sound up to `end` encoded, the encoder emptied.
  std::string Finish(Nanos end);

 private:
  std::string Take(std::span<const std::int16_t> stereo);
  // Silence up to frame `due` at kRateHz.
  std::string Silence(std::int64_t due);
  std::string Resampled(std::span<const std::int16_t> stereo, int rate_hz);
  std::string EncodeWhole(bool last);

  AVFormatContext* format_ = nullptr;
  EncodedStream out_;
  AvFrame frame_;
  AVAudioFifo* waiting_ = nullptr;
  SwrContext* resampler_ = nullptr;
  int resampled_rate_ = kRateHz;
  std::vector<std::int16_t> converted_;
  std::int64_t taken_ = 0;    // frames at kRateHz, silence included
  std::int64_t encoded_ = 0;  // the next codec frame's first
};

}  // namespace vesk
