// The machine's sound seam. Sound that follows the machine's clock (a recording
// of the music, paced by virtual time on the headless machine) is a sink the
// machine tells of every step of its clock; the sink renders up to that time.
#pragma once

#include "platform/types.h"

namespace vesk {

class SoundSink {
 public:
  virtual ~SoundSink() = default;
  // The machine's clock has moved on to `now`; called on the program's flow only.
  virtual void AdvanceTo(Nanos now) = 0;
};

}  // namespace vesk
