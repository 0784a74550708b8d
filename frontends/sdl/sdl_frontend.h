// The window frontend: the machine shown in an SDL window as a VGA shows it, in
// real time. State: the window, the wall clock's start, the picture last shown and
// what it was shown for, the host keys (Alt+Enter, F12, Shift+Insert) held
// down, whose release must not reach the program either, the pasted keys not
// typed yet and the quick taps held back.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "frontends/render/vga_renderer.h"
#include "frontends/sdl/key_taps.h"
#include "frontends/sdl/picture_layout.h"
#include "frontends/sdl/shown_picture.h"
#include "frontends/sdl/sdl_error.h"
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

class SdlFrontend : public Frontend {
 public:
  // Opens the window; throws SdlError when SDL cannot.
  explicit SdlFrontend(SdlOptions options);
  ~SdlFrontend() override;

  // Whether the environment names a display a window could open on.
  static bool DisplayNamed();

  void Sync(Machine& machine) override;
  void Wait(Machine& machine, Nanos until, bool for_key) override;

 private:
  Nanos RealNow(const Machine& machine);
  void Put(const Machine& machine, const PictureUpdate& update);
  void Show(const FrameView& frame);
  void ShowRows(const FrameView& frame, RowSpan rows);
  Nanos NextWake(Machine& machine, Nanos until, bool for_key);
  void CatchUp(Machine& machine, Nanos limit);
  void Sleep(Machine& machine, Nanos wake, Nanos limit);
  void HandleEvents(Machine& machine, Nanos limit);
  void Handle(Machine& machine, const SDL_Event& event);
  void KeyDown(Machine& machine, const SDL_KeyboardEvent& key);
  void KeyUp(Machine& machine, const SDL_KeyboardEvent& key);
  bool HostKey(const SDL_KeyboardEvent& key);
  void SaveScreenshot();
  void PasteClipboard();
  [[noreturn]] void Close(int exit_code);

  SdlOptions options_;
  std::unique_ptr<SdlWindow> window_;
  std::optional<std::chrono::steady_clock::time_point> epoch_;  // machine time 0 on the wall clock
  std::vector<Pixel> shown_ = std::vector<Pixel>(kPictureWidth * kPictureHeight);
  std::vector<Pixel> drawn_ = std::vector<Pixel>(kPictureWidth * kPictureHeight);
  ShownPicture shown_picture_;
  std::set<int> host_keys_down_;  // SDL scancodes
  Typist typist_;  // the clipboard pasted with Shift+Insert, not typed yet
  KeyTaps taps_;
  std::optional<int> closed_with_;  // the exit code, once the window is closed
};

}  // namespace vesk
