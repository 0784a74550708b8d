// The window under a real X server (Xvfb, started by with_xvfb.sh): what it shows
// against the PNG dumps, and real X key events as a user types them.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "frame/magazine.h"
#include "frontends/headless/dumps.h"
#include "host/console_output.h"
#include "platform/machine.h"
#include "tests/sdl/driven_window.h"
#include "tests/sdl/png_image.h"
#include "tests/support/magazine_run.h"

namespace vesk::testing {
namespace {

constexpr Nanos kSecond = 1'000'000'000;
constexpr Nanos kMs = 1'000'000;

// The intro stays on screen for one second between its fades.
bool IntroShown(const Machine& machine, Nanos until) { return until - machine.Now() == kSecond; }

// The screenshot as the window showed it, against the dump scaled by the same
// whole multiple.
void ExpectScreenshotIsDumpScaled(const std::filesystem::path& screenshot, const std::filesystem::path& dump) {
  const auto shot = ReadPng(screenshot);
  const auto picture = ReadPng(dump);
  ASSERT_TRUE(shot) << screenshot;
  ASSERT_TRUE(picture) << dump;
  ASSERT_EQ(picture->width, kPictureWidth);
  const int n = shot->width / kPictureWidth;
  ASSERT_GE(n, 1);
  ASSERT_EQ(shot->width, n * kPictureWidth);
  ASSERT_EQ(shot->height, n * kPictureHeight);
  EXPECT_TRUE(std::ranges::any_of(picture->pixels, [](Pixel p) { return p != 0; })) << "a black picture proves little";
  EXPECT_TRUE(*shot == ScaleUp(*picture, n)) << "the window's picture differs from the dump scaled " << n << " times";
}

TEST(Window, ShowsThePngDumpScaledByAWholeMultiple) {
  const auto dir = FreshDirectory("shot");
  Machine machine(dir);
  bool shot = false;
  DrivenWindow window({.screenshot_dir = dir}, [&](Machine& m, Nanos until, bool) {
    if (shot || !IntroShown(m, until)) return;
    shot = true;
    ASSERT_EQ(WriteDump(m, dir / "dump.png"), "");
    Xdo("key F12");
  });
  machine.Attach(window);
  Magazine magazine(machine);
  EXPECT_EQ(magazine.Run(""), 0);
  ASSERT_TRUE(shot);
  ExpectScreenshotIsDumpScaled(dir / "vesk-001.png", dir / "dump.png");
}

TEST(Window, ClosingItEndsTheProgramInOrder) {
  const auto dir = FreshDirectory("close");
  Machine machine(dir);
  bool closed = false;
  DrivenWindow window({.screenshot_dir = dir}, [&](Machine& m, Nanos until, bool) {
    if (closed || !IntroShown(m, until)) return;
    closed = true;
    CloseWindow();
  });
  machine.Attach(window);
  Magazine magazine(machine);
  EXPECT_EQ(magazine.Run(""), 0);
  EXPECT_TRUE(closed);
  EXPECT_NE(ConsoleOutput(machine, false).find(":: vesk magazine"), std::string::npos) << "the closing banner";
  EXPECT_EQ(machine.Dac().Entries(), Mode3Palette()) << "the banner's fade-in ran to its end";
  EXPECT_EQ(machine.GetTypematic(), Typematic{}) << "the keyboard repeat was put back";
}

// A small program of its own: reads keys while the test holds x down.
TEST(Window, HeldKeysRepeatAtTheProgramsTypematicRateNotTheHosts) {
  const auto dir = FreshDirectory("typematic");
  Machine machine(dir);
  bool pressed = false;
  DrivenWindow window({.screenshot_dir = dir}, [&](Machine&, Nanos, bool for_key) {
    if (pressed || !for_key) return;
    pressed = true;
    Xdo("keydown x");
  });
  machine.Attach(window);
  machine.SetTypematic({5, 31});  // the keyboard takes delay code 5 as 1: 500 ms, then 2 a second
  std::vector<Nanos> times;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(machine.DosReadKey(), 'x');
    times.push_back(machine.Now());
  }
  Xdo("keyup x");
  EXPECT_NEAR(static_cast<double>(times[1] - times[0]), 500.0 * kMs, 100.0 * kMs) << "the typematic delay";
  EXPECT_NEAR(static_cast<double>(times[2] - times[1]), 500.0 * kMs, 100.0 * kMs) << "the typematic period";
}

TEST(Window, HostKeysNeverReachTheProgram) {
  const auto dir = FreshDirectory("host-keys");
  Machine machine(dir);
  bool typed = false;
  DrivenWindow window({.scaling = Scaling::Monitor4x3, .screenshot_dir = dir}, [&](Machine&, Nanos, bool for_key) {
    if (typed || !for_key) return;
    typed = true;
    Xdo("key F12 alt+Return F12 alt+KP_Enter a");
  });
  machine.Attach(window);
  EXPECT_EQ(machine.DosReadKey(), 'a');
  EXPECT_TRUE(machine.Keys().BufferEmpty());
  const auto windowed = ReadPng(dir / "vesk-001.png");
  const auto full_screen = ReadPng(dir / "vesk-002.png");
  ASSERT_TRUE(windowed && full_screen);
  EXPECT_EQ(windowed->width * 3, windowed->height * 4) << "the monitor's 4:3 picture";
  EXPECT_EQ(full_screen->height, 1080) << "full screen on the 1920x1080 display";
}

}  // namespace
}  // namespace vesk::testing
