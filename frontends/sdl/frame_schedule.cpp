/*
 * Finds the nearer of the next cursor and blink boundaries, counting a phase only when the view
 * has something that follows it.
 */
#include "frontends/sdl/frame_schedule.h"

#include <algorithm>
#include <limits>

namespace vesk {
namespace {

bool AnyBlinking(const FrameView& view) {
  for (int i = 1; i < kScreenBytes; i += 2) {
    if (view.screen[i] & 0x80) return true;
  }
  return false;
}

bool CursorShows(const FrameView& view) {
  return !view.cursor_shape.Hidden() && view.cursor_column < kColumns && view.cursor_row < kRows;
}

// Strictly later, even on a boundary: with period 8, frame 7 gives 8 and frame 8 gives 16.
std::int64_t NextMultiple(std::int64_t frame, int period) { return (frame / period + 1) * period; }

}  // namespace

std::optional<std::int64_t> NextPhaseChange(const FrameView& view, std::int64_t frame) {
  std::optional<std::int64_t> next;
  if (CursorShows(view)) next = NextMultiple(frame, kCursorFrames);
  // Without a cursor boundary, max() lets the blink boundary win.
  if (AnyBlinking(view)) next = std::min(next.value_or(std::numeric_limits<std::int64_t>::max()), NextMultiple(frame, kBlinkFrames));
  return next;
}

}  // namespace vesk
