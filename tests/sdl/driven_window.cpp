#include "tests/sdl/driven_window.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/program_halt.h"

namespace vesk::testing {
namespace {

void RunOrEnd(const std::string& line) {
  if (std::system(line.c_str()) == 0) return;
  ADD_FAILURE() << "failed: " << line;
  HostEnd(124);
}

// The window is waited for until it is there; the ceiling only bounds a run
// that has failed (a loaded two-core machine is many times slower than an idle one).
const std::string kWithinCeiling = "timeout 120 ";

}  // namespace

void Xdo(const std::string& commands) {
  RunOrEnd(kWithinCeiling + "xdotool search --sync --name '^VESK Magazine' windowfocus --sync " + commands);
}

void CloseWindow() { RunOrEnd(kWithinCeiling + VESK_CLOSE_WINDOW + " 'VESK Magazine'"); }

}  // namespace vesk::testing
