// The window frontend driven from inside the program's waits: before a wait goes
// to the window, the test's step may look at the machine and send real X input
// (xdotool, an X client of its own), which the window then receives as a user's.
#pragma once

#include <functional>
#include <string>

#include "frontends/sdl/sdl_frontend.h"

namespace vesk::testing {

class DrivenWindow : public Frontend {
 public:
  using Step = std::function<void(Machine& machine, Nanos until, bool for_key)>;
  DrivenWindow(SdlOptions options, Step step) : window_(std::move(options)), step_(std::move(step)) {}

  void Sync(Machine& machine) override { window_.Sync(machine); }
  void Wait(Machine& machine, Nanos until, bool for_key) override {
    step_(machine, until, for_key);
    window_.Wait(machine, until, for_key);
  }

 private:
  SdlFrontend window_;
  Step step_;
};

// Runs xdotool's `commands` on the magazine's window, focused first. When xdotool
// fails (or takes over ten seconds) the test fails and the run ends through
// HostEnd, so that no wait is left for input that never comes.
void Xdo(const std::string& commands);

// Asks the magazine's window to close, as a window manager's close button does.
void CloseWindow();

}  // namespace vesk::testing
