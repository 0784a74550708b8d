/*
 * Lets the wrapped frontend do the waiting, then reads the retraces that passed back from the
 * machine and draws them into the clip. Wait and Finish both go through HandOn, whose next_frame_
 * only moves forward, so no retrace is handed on twice.
 */
#include "frontends/record/clip_recorder.h"

#include <algorithm>

namespace vesk {

ClipRecorder::ClipRecorder(Frontend& shown, std::unique_ptr<Clip> clip)
    : shown_(shown), clip_(std::move(clip)), picture_(static_cast<std::size_t>(kPictureWidth) * kPictureHeight) {}

void ClipRecorder::Wait(Machine& machine, Nanos until, bool for_key) {
  try {
    shown_.Wait(machine, until, for_key);
  } catch (...) {
    // The host ended the run in this wait (the script used up, a signal): the
    // retraces it let pass still count.
    HandOn(machine, machine.FrameNumber());
    throw;
  }
  // The retrace still running is left out, as the program may yet change its screen; a later call
  // takes it.
  HandOn(machine, machine.FrameNumber());
}

ClipRecorder::Look ClipRecorder::LookOf(const FrameView& frame) {
  Look look{.screen = {},
            .dac = frame.dac,
            .font = frame.font,
            .cursor_lines = frame.cursor_lines,
            .cursor_column = frame.cursor_column,
            .cursor_row = frame.cursor_row,
            .blink_visible = frame.blink_visible,
            .cursor_visible = frame.cursor_visible,
            .bright_backgrounds = frame.bright_backgrounds};
  std::ranges::copy(frame.screen, look.screen.begin());
  return look;
}

void ClipRecorder::HandOn(const Machine& machine, std::int64_t end) {
  for (; next_frame_ < end; ++next_frame_) {
    const FrameView frame = machine.FrameAt(next_frame_);
    Look look = LookOf(frame);
    // Before the first picture drawn_ is empty and equals no look, so that one is drawn.
    if (drawn_ == look) continue;
    RenderFrame(frame, picture_);
    clip_->Show(picture_, next_frame_);
    drawn_ = std::move(look);
  }
}

std::string ClipRecorder::Finish(const Machine& machine) {
  // With retrace 100 running, end is 171: 100 itself and the 70 after it are handed on.
  const std::int64_t end = machine.FrameNumber() + 1 + kHeldFrames;
  HandOn(machine, end);
  return clip_->Finish(end);
}

}  // namespace vesk
