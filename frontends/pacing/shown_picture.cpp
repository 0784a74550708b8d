/*
 * Decides how much of the picture to redraw and when to look again. It remembers the frame and the
 * phases last shown, and whether a redraw is owed.
 */
#include "frontends/pacing/shown_picture.h"

namespace vesk {

PictureUpdate ShownPicture::WaitStarts(const Machine& machine, bool for_key) {
  // A second wait within the frame already shown is put off, unless it is for a key. Many short
  // waits then cost one picture a frame.
  if (for_key || machine.FrameNumber() != frame_) {
    return NoteShown(machine, machine.Frame(), {PictureUpdate::Kind::Whole});
  }
  pending_ = true;
  return {};
}

PictureUpdate ShownPicture::AtFrame(const Machine& machine) {
  if (machine.FrameNumber() == frame_) return {};
  const FrameView view = machine.Frame();
  // Memory may have changed since the last picture, so an owed redraw covers the whole screen.
  if (pending_) return NoteShown(machine, view, {PictureUpdate::Kind::Whole});
  const bool blink_changed = view.blink_visible != blink_visible_;
  const bool cursor_changed = view.cursor_visible != cursor_visible_;
  if (!blink_changed && !cursor_changed) return {};
  const RowSpan rows = PhaseRows(view, blink_changed, cursor_changed);
  // The phase turned but touches no row. It is still noted, so that the next comparison starts
  // from it.
  if (rows.first == rows.end) return NoteShown(machine, view, {});
  return NoteShown(machine, view, {PictureUpdate::Kind::PhaseRows, rows});
}

std::optional<Nanos> ShownPicture::NextWake(const Machine& machine) const {
  const std::int64_t frame = machine.FrameNumber();
  // A phase changes at the next retrace at the soonest.
  const std::optional<std::int64_t> wake_frame = pending_ ? frame + 1 : NextPhaseChange(machine.Frame(), frame);
  if (!wake_frame) return std::nullopt;
  return FrameStart(*wake_frame);
}

PictureUpdate ShownPicture::NoteShown(const Machine& machine, const FrameView& view, PictureUpdate update) {
  frame_ = machine.FrameNumber();
  blink_visible_ = view.blink_visible;
  cursor_visible_ = view.cursor_visible;
  pending_ = false;
  return update;
}

}  // namespace vesk
