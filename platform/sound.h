// The machine's sound seam. Sound that follows the machine's clock (a recording
// of the music, paced by virtual time on the headless machine) is a sink the
// machine tells of every step of its clock; the sink renders up to that time.
// What such a sink mixes may also be heard by a tap: a clip of the run takes the
// music there, beside the pictures.
#pragma once

#include <cstdint>
#include <span>

#include "platform/types.h"

namespace vesk {

class SoundSink {
 public:
  virtual ~SoundSink() = default;
  // The machine's clock has moved on to `now`; called on the program's flow only.
  virtual void AdvanceTo(Nanos now) = 0;
};

class SoundTap {
 public:
  virtual ~SoundTap() = default;
  // The next stereo frames (left, right, left ...) at `rate_hz`; `first` is the
  // number of the first of them counted from the machine's start at that rate, so
  // frame n plays at n / rate_hz seconds of machine time.
  virtual void Heard(std::span<const std::int16_t> stereo, int rate_hz, std::int64_t first) = 0;
};

}  // namespace vesk
