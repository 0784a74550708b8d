// A terminal that takes nothing (a stalled SSH link): the frontend drops the
// frames it cannot write instead of queueing them or blocking, so the program
// keeps its pace. The terminal here is a pseudo-terminal whose other end is never
// read while the program runs.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <algorithm>

#include "assets/screens.h"
#include "frontends/terminal/terminal_frontend.h"
#include "screen/display.h"

namespace vesk {
namespace {

std::size_t DrainAll(int fd) {
  std::size_t total = 0;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) total += static_cast<std::size_t>(n);
  return total;
}

TEST(SlowTerminal, FramesItCannotTakeAreDroppedAndTheProgramGoesOn) {
  int master = -1, slave = -1;
  winsize size{25, 80, 0, 0};
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &size), 0);
  std::string error;
  auto tty = TtyOwner::OpenOn(slave, {.kitty_keyboard = false, .cursor_shapes = false}, error);
  ASSERT_TRUE(tty) << error;
  TerminalFrontend frontend(*tty, {.colours = ColourMode::TrueColour, .closing_output_here = false});
  Machine machine(".");
  machine.Attach(frontend);
  Display display(machine);
  display.SavePalette();
  std::ranges::copy(ScreenImage(BuiltinScreen::Intro), machine.TextBuffer().begin());
  const std::int64_t first_frame = machine.FrameNumber();
  display.FadeOut();
  display.FadeIn();
  // Each of those frames rewrites thousands of cells; had they been queued, the
  // terminal would have half a megabyte waiting, and a blocking write would hang here.
  EXPECT_GE(machine.FrameNumber() - first_frame, 2 * Display::kFadeSteps);
  fcntl(master, F_SETFL, O_NONBLOCK);
  const std::size_t waiting = DrainAll(master);
  EXPECT_LT(waiting, 64u * 1024) << "what the terminal holds is what it could take, not every frame";
  // The terminal catches up: the next frame is the picture as it stands now.
  frontend.Finish(machine);
  DrainAll(master);
  tty.reset();
  close(master);
  close(slave);
}

}  // namespace
}  // namespace vesk
