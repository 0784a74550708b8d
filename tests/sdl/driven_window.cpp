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

}  // namespace

void Xdo(const std::string& commands) {
  RunOrEnd("timeout 10 xdotool search --sync --name '^VESK Magazine$' windowfocus --sync " + commands);
}

void CloseWindow() { RunOrEnd(std::string("timeout 10 ") + VESK_CLOSE_WINDOW + " 'VESK Magazine'"); }

}  // namespace vesk::testing
