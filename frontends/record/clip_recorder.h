// A run recorded as a clip: a frontend in front of the headless machine's. After
// each of its waits (and when the script ends one) the recorder hands the clip
// every retrace the wait let pass, each as the machine showed it then: the screen
// as the program left it, the blink and the cursor in that retrace's phase. The
// music comes in through the sound tap. When the run is over the last picture
// stays a second, so that the closing banner is seen. State: the clip, the next
// retrace to hand it, and the look of the last one drawn with its picture (a
// retrace that looks the same is not drawn again).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontends/record/clip.h"
#include "platform/frontend.h"
#include "platform/machine.h"
#include "platform/sound.h"

namespace vesk {

class ClipRecorder : public Frontend, public SoundTap {
 public:
  ClipRecorder(Frontend& shown, std::unique_ptr<Clip> clip);

  void Sync(Machine& machine) override { shown_.Sync(machine); }
  void Wait(Machine& machine, Nanos until, bool for_key) override;
  void PollKeyboard(Machine& machine) override { shown_.PollKeyboard(machine); }
  void ProgramEnding(Machine& machine) override { shown_.ProgramEnding(machine); }
  void Heard(std::span<const std::int16_t> stereo, int rate_hz, std::int64_t first) override {
    clip_->Hear(stereo, rate_hz, first);
  }

  // The run is over: the retrace running now and a second after it end the
  // clip, which takes its name's place. Returns what failed, or nothing.
  std::string Finish(const Machine& machine);

  static constexpr std::int64_t kHeldFrames = 70;  // about a second

 private:
  // Every retrace from the next one up to (not including) `end`, as the machine stands.
  void HandOn(const Machine& machine, std::int64_t end);

  // What a retrace's picture is drawn from.
  struct Look {
    ScreenBytes screen;
    Palette dac;
    FontBytes font;
    CursorShape cursor_lines;
    int cursor_column;
    int cursor_row;
    bool blink_visible;
    bool cursor_visible;
    bool bright_backgrounds;
    friend bool operator==(const Look&, const Look&) = default;
  };
  static Look LookOf(const FrameView& frame);

  Frontend& shown_;
  std::unique_ptr<Clip> clip_;
  std::int64_t next_frame_ = 0;
  std::optional<Look> drawn_;
  std::vector<Pixel> picture_;
};

}  // namespace vesk
