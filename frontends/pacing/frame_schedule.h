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

// The first frame after `frame` at which the blink phase changes.
std::int64_t NextBlinkChange(std::int64_t frame);

// When `frame` begins on the machine's clock.
constexpr Nanos FrameStart(std::int64_t frame) { return frame * kRetracePeriod; }

// Text rows first to end - 1; empty when first == end.
struct RowSpan {
  int first = 0;
  int end = 0;
  friend constexpr bool operator==(const RowSpan&, const RowSpan&) = default;
};

// The rows whose picture a change of phase alters while memory stays unchanged:
// those with blinking characters when the blink phase changed, the cursor's when
// its phase changed.
RowSpan PhaseRows(const FrameView& view, bool blink_changed, bool cursor_changed);

}  // namespace vesk
