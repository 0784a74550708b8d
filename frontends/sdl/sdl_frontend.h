// The window frontend: the machine shown in an SDL window as a VGA shows it, in
// real time, paced by the wall clock. State: the window, the pacing, the picture
// last shown, the host keys (Alt+Enter, F12, Shift+Insert) held
// down, whose release must not reach the program either, the pasted keys not
// typed yet, the wheel's notches not tapped yet, the title given.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "frontends/pacing/wall_clock_pacing.h"
#include "frontends/render/screen_title.h"
#include "frontends/render/vga_renderer.h"
#include "frontends/sdl/picture_layout.h"
#include "frontends/sdl/sdl_error.h"
#include "frontends/sdl/wheel_notches.h"
#include "platform/frontend.h"
#include "platform/typist.h"

union SDL_Event;
struct SDL_KeyboardEvent;

namespace vesk {

class SdlWindow;

struct SdlOptions {
  Scaling scaling = Scaling::Whole;
  std::filesystem::path screenshot_dir = ".";  // where F12 puts vesk-NNN.png
};

class SdlFrontend : public Frontend, private PacedFrontend {
 public:
  // Opens the window; throws SdlError when SDL cannot.
  explicit SdlFrontend(SdlOptions options);
  ~SdlFrontend() override;

  // Whether there is a display a window could open on (on POSIX, one the
  // environment names).
  static bool DisplayNamed();

  void Sync(Machine& machine) override;
  void Wait(Machine& machine, Nanos until, bool for_key) override;

 private:
  // The pacing's steps, in the order a round of the wait takes them; a closed
  // window or a signal ends the run, the clipboard is typed as the clock moves.
  void EndIfAsked() override;
  bool TakeEvent() override;
  void CaughtUp(Machine& machine) override;
  void HandleEvent(Machine& machine) override;
  void Put(const Machine& machine, const PictureUpdate& update) override;
  bool Sleep(Nanos remaining) override;
  void Show(const FrameView& frame);
  void ShowWords(const Machine& machine);
  void ShowRows(const FrameView& frame, RowSpan rows);
  void KeyDown(Machine& machine, const SDL_KeyboardEvent& key);
  void KeyUp(Machine& machine, const SDL_KeyboardEvent& key);
  bool HostKey(const SDL_KeyboardEvent& key);
  void SaveScreenshot();
  void PasteClipboard();
  [[noreturn]] void Close(int exit_code);

  SdlOptions options_;
  std::unique_ptr<SdlWindow> window_;
  WallClockPacing pacing_{*this};
  std::vector<Pixel> shown_ = std::vector<Pixel>(kPictureWidth * kPictureHeight);
  std::vector<Pixel> drawn_ = std::vector<Pixel>(kPictureWidth * kPictureHeight);
  std::set<int> host_keys_down_;  // SDL scancodes
  Typist typist_;  // the clipboard pasted with Shift+Insert, not typed yet
  WheelNotches wheel_;  // the mouse wheel as Up and Down
  std::unique_ptr<SDL_Event> event_;  // the event taken
  std::optional<int> closed_with_;  // the exit code, once the window is closed
  TitleChanges titles_;  // the window's title: what is shown and what plays
  bool sound_trouble_told_ = false;
};

}  // namespace vesk
