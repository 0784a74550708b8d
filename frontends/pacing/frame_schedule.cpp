/*
 * Works out when a picture with unchanged memory next looks different, and which rows that
 * touches. Both answers rest on whether the cursor shows and on a scan for blinking cells.
 */
#include "frontends/pacing/frame_schedule.h"

#include <algorithm>
#include <limits>

#include "platform/cell.h"

namespace vesk {
namespace {

bool RowBlinks(const FrameView& view, int row) {
  for (int column = 0; column < kColumns; ++column) {
    if (CellAt(view.screen, column, row).attr.Blinks()) return true;
  }
  return false;
}

bool AnyBlinking(const FrameView& view) {
  for (int row = 0; row < kRows; ++row) {
    if (RowBlinks(view, row)) return true;
  }
  return false;
}

// Strictly after the frame: with a period of 16, frame 15 gives 16 and frame 16 gives 32.
std::int64_t NextMultiple(std::int64_t frame, int period) { return (frame / period + 1) * period; }

}  // namespace

std::optional<std::int64_t> NextPhaseChange(const FrameView& view, std::int64_t frame) {
  std::optional<std::int64_t> next;
  if (view.CursorShows()) next = NextMultiple(frame, kCursorFrames);
  // Without a cursor the largest value stands in, so the blink change wins the minimum.
  if (AnyBlinking(view)) next = std::min(next.value_or(std::numeric_limits<std::int64_t>::max()), NextBlinkChange(frame));
  return next;
}

std::int64_t NextBlinkChange(std::int64_t frame) { return NextMultiple(frame, kBlinkFrames); }

RowSpan PhaseRows(const FrameView& view, bool blink_changed, bool cursor_changed) {
  // Starts inside out, so the first row added sets both ends. Rows 3 and 20 give 3 to 21, with the
  // rows between included.
  RowSpan span{kRows, 0};
  auto add = [&span](int row) {
    span.first = std::min(span.first, row);
    span.end = std::max(span.end, row + 1);
  };
  if (cursor_changed && view.CursorShows()) add(view.cursor_row);
  for (int row = 0; blink_changed && row < kRows; ++row) {
    if (RowBlinks(view, row)) add(row);
  }
  return span.first < span.end ? span : RowSpan{};
}

}  // namespace vesk
