// When the picture changes by itself: while the program waits its memory stays as
// it is, and only the blink phase (for blinking characters) and the cursor phase
// (for a cursor that shows) can give a new picture.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/machine.h"

namespace vesk {

// The first frame after `frame` whose picture may differ from that of `frame`
// while memory stays unchanged; none when neither blinking nor the cursor shows.
std::optional<std::int64_t> NextPhaseChange(const FrameView& view, std::int64_t frame);

}  // namespace vesk
