// The web frontend: the machine shown on the page's canvas as a VGA shows it, in
// real time, the browser's keys (through SDL's page events) as a PC keyboard's.
// Waits sleep once to the next deadline and end early at input. State: the wall
// clock's start, the picture last shown and its frame, the quick taps held back,
// and whether the run is ending at the page's request.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "frontends/render/vga_renderer.h"
#include "frontends/sdl/key_taps.h"
#include "frontends/sdl/shown_picture.h"
#include "platform/frontend.h"

union SDL_Event;

namespace vesk {

class WebFrontend : public Frontend {
 public:
  // Opens SDL's video part on the page's canvas (its key and focus events).
  WebFrontend();
  ~WebFrontend() override;
  WebFrontend(const WebFrontend&) = delete;
  WebFrontend& operator=(const WebFrontend&) = delete;

  // A run of the program begins on `machine`, its clock at the wall clock's now.
  void Start(Machine& machine);
  // The program has ended: its last picture stays until the user starts again
  // (at once when the page asked for the new start that ended the run).
  void AwaitRestart(Machine& machine);

  void Sync(Machine& machine) override;
  void Wait(Machine& machine, Nanos until, bool for_key) override;
  void PollKeyboard(Machine& machine) override;

 private:
  Nanos RealNow(const Machine& machine);
  void Put(const Machine& machine, const PictureUpdate& update);
  void Show(const FrameView& frame);
  void ShowRows(const FrameView& frame, RowSpan rows);
  void PutLines(int first, int end);
  Nanos NextWake(Machine& machine, Nanos until, bool for_key);
  void Sleep(Machine& machine, Nanos wake);
  void CatchUp(Machine& machine, Nanos limit);
  void HandleEvents(Machine& machine, Nanos limit);
  void Handle(Machine& machine, const SDL_Event& event);

  std::optional<std::chrono::steady_clock::time_point> epoch_;  // machine time 0 on the wall clock
  std::vector<Pixel> picture_ = std::vector<Pixel>(kPictureWidth * kPictureHeight);
  std::vector<std::uint32_t> canvas_ = std::vector<std::uint32_t>(kPictureWidth * kPictureHeight);
  ShownPicture shown_picture_;
  KeyTaps taps_;
  bool ending_ = false;  // the page asked for a new start: the exit procedure runs unpaced
};

}  // namespace vesk
