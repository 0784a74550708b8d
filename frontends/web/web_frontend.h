// The web frontend: the machine shown on the page's canvas as a VGA shows it, in
// real time, the browser's keys (through SDL's page events) as a PC keyboard's.
// Waits sleep once to the next deadline and end early at input. State: the
// pacing, the picture, the words told and the picture's name last given, and
// whether the run is ending at the page's request.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontends/pacing/wall_clock_pacing.h"
#include "frontends/render/screen_title.h"
#include "frontends/render/told_words.h"
#include "frontends/render/vga_renderer.h"
#include "platform/frontend.h"

union SDL_Event;

namespace vesk {

class WebFrontend : public Frontend, private PacedFrontend {
 public:
  // Opens SDL's video part on the page's canvas (its key and focus events).
  WebFrontend();
  ~WebFrontend() override;
  WebFrontend(const WebFrontend&) = delete;
  WebFrontend& operator=(const WebFrontend&) = delete;

  // A run of the program begins on `machine`, its clock at the wall clock's now.
  void Start(Machine& machine);
  // The program has ended: its last picture stays, the cursor blinking, until
  // the user starts again (at once when the page asked for the new start that
  // ended the run).
  void AwaitRestart(Machine& machine);

  void Sync(Machine& machine) override;
  void Wait(Machine& machine, Nanos until, bool for_key) override;
  void PollKeyboard(Machine& machine) override;

 private:
  void EndIfAsked() override;
  bool TakeEvent() override;
  bool Sleep(Nanos remaining) override;
  void HandleEvent(Machine& machine) override;
  void Put(const Machine& machine, const PictureUpdate& update) override;
  void Show(const FrameView& frame);
  void ShowRows(const FrameView& frame, RowSpan rows);
  void PutLines(int first, int end);
  void ShowCaption(const Machine& machine);
  void TellWords(const Machine& machine);

  WallClockPacing pacing_{*this};
  std::vector<Pixel> picture_ = std::vector<Pixel>(kPictureWidth * kPictureHeight);
  std::vector<std::uint32_t> canvas_ = std::vector<std::uint32_t>(kPictureWidth * kPictureHeight);
  WordsTeller teller_;
  std::string shown_;  // what the canvas is named after, as the page last had it
  TitleChanges titles_;     // the caption's title
  std::string shown_trouble_;  // the caption's line about the sound
  std::unique_ptr<SDL_Event> event_;  // the event taken
  bool ending_ = false;  // the page asked for a new start: the exit procedure runs unpaced
};

}  // namespace vesk
