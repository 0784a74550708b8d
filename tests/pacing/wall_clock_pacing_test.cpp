// The wait the wall-clock frontends drive: a fake frontend stands in for their
// sleeping, events and drawing, and records what the wait asked of it; a fake
// wall clock moves only when the frontend sleeps or the test says so.
#include "frontends/pacing/wall_clock_pacing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/os/folder_machine.h"
#include "platform/pc_keys.h"

namespace vesk {
namespace {

// Every round of the wait finds one event waiting, the test's `event` for it. A
// sleep moves the wall clock on by what it asked for and `lateness` more; one
// without end is cut short by an event.
class FakeFrontend : public PacedFrontend {
 public:
  explicit FakeFrontend(Nanos& wall) : wall_(wall) {}

  std::function<void(Machine&, int round)> event = [](Machine&, int) {};
  Nanos lateness = 0;
  std::vector<Nanos> sleeps;
  std::vector<PictureUpdate> puts;

  void EndIfAsked() override {}
  bool TakeEvent() override { return std::exchange(waiting_, false); }
  bool Sleep(Nanos remaining) override {
    sleeps.push_back(remaining);
    if (remaining != kNever) wall_ += std::max<Nanos>(remaining, 0) + lateness;
    waiting_ = true;
    return remaining == kNever;
  }
  void HandleEvent(Machine& machine) override { event(machine, round_++); }
  void Put(const Machine&, const PictureUpdate& update) override { puts.push_back(update); }

 private:
  Nanos& wall_;
  bool waiting_ = true;
  int round_ = 0;
};

struct PacedMachine {
  Nanos wall = 0;
  FolderMachine machine{"."};
  FakeFrontend frontend{wall};
  WallClockPacing pacing{frontend, [this] { return wall; }};
};

constexpr Nanos kMs = 1'000'000;

// With the cursor hidden and nothing blinking, nothing but a key ends the sleep.
TEST(WallClockPacing, AKeyWaitShowsTheDrawingThenSleepsWithoutEndUntilAKeyComes) {
  PacedMachine p;
  p.machine.SetCursorShape({.start = 0x20, .end = 0});
  p.frontend.event = [&](Machine& m, int call) {
    if (call == 1) p.pacing.Releases().Down(m, KeyForChar('a'));
  };
  p.pacing.Wait(p.machine, kNever, /*for_key=*/true);
  EXPECT_FALSE(p.machine.Keys().BufferEmpty());
  ASSERT_FALSE(p.frontend.puts.empty());
  EXPECT_EQ(p.frontend.puts.front().kind, PictureUpdate::Kind::Whole);
  EXPECT_EQ(p.frontend.sleeps, std::vector<Nanos>{kNever});
}

// A key wait given an end (a board's limit) sleeps until that end at the most
// and returns there without a key, the clock stopped at it.
TEST(WallClockPacing, AKeyWaitGivenAnEndReturnsThereWithoutAKey) {
  PacedMachine p;
  p.machine.SetCursorShape({.start = 0x20, .end = 0});
  const Nanos until = 40 * kMs;
  p.frontend.lateness = 7 * kMs;
  p.pacing.Wait(p.machine, until, /*for_key=*/true);
  EXPECT_TRUE(p.machine.Keys().BufferEmpty());
  EXPECT_EQ(p.machine.Now(), until);
  EXPECT_EQ(p.frontend.sleeps, std::vector<Nanos>{until});
}

// The clock follows the wall clock but never past the wait's end, however late
// the frontend wakes; each sleep is for what is left of the wait at the most.
TEST(WallClockPacing, ATimedWaitEndsOnItsDeadlineAndSleepsNoLongerThanWhatIsLeft) {
  PacedMachine p;
  const Nanos until = 3 * kMs;
  p.frontend.event = [&](Machine&, int call) {
    if (call == 1) p.wall += 5 * kMs;  // a late wake
  };
  p.pacing.Wait(p.machine, until, /*for_key=*/false);
  EXPECT_EQ(p.machine.Now(), until);
  ASSERT_FALSE(p.frontend.sleeps.empty());
  EXPECT_TRUE(std::ranges::all_of(p.frontend.sleeps, [&](Nanos s) { return s <= until; }));
}

// The host wakes 5 ms after the wait's end and finds a key: the program goes on
// at the end, the key stamped there, and the next Sync takes in the lateness.
TEST(WallClockPacing, AWaitTheHostWakesLateFromEndsAtItsEndWithTheKeyStampedThere) {
  PacedMachine p;
  const Nanos until = 3 * kMs;
  p.frontend.lateness = 5 * kMs;
  Nanos stamped = -1;
  p.frontend.event = [&](Machine& m, int call) {
    if (call != 1) return;
    stamped = m.Now();
    p.pacing.Releases().Down(m, KeyForChar('a'));
  };
  p.pacing.Wait(p.machine, until, /*for_key=*/false);
  EXPECT_EQ(stamped, until);
  EXPECT_EQ(p.machine.Now(), until);
  EXPECT_FALSE(p.machine.Keys().BufferEmpty());
  p.pacing.Sync(p.machine);
  EXPECT_EQ(p.machine.Now(), until + 5 * kMs);
}

// A tap at 1 ms is first sampled at the retrace at FrameStart(1), so its break
// code waits for FrameStart(2). The retrace wait's host wakes past that: the
// program still finds the key down at its retrace, and the break code follows
// in its next wait.
TEST(WallClockPacing, AnOversleepDoesNotLetGoOfATapBeforeTheProgramHasSampledIt) {
  PacedMachine p;
  const PcKey key = KeyForChar('a');
  p.machine.AdvanceTo(1 * kMs);
  p.frontend.lateness = kRetracePeriod + 1 * kMs;
  p.frontend.event = [&](Machine& m, int call) {
    if (call != 0) return;
    p.pacing.Releases().Down(m, key);
    p.pacing.Releases().Up(m, key.make);
  };
  p.pacing.Wait(p.machine, FrameStart(1), /*for_key=*/false);
  EXPECT_EQ(p.machine.Keys().Port60(), key.make);
  p.pacing.Wait(p.machine, FrameStart(3), /*for_key=*/false);
  EXPECT_EQ(p.machine.Keys().Port60(), key.make | 0x80);
}

// A key pressed at 1 ms, inside frame 0, and let go of at once or never: the
// wait wakes when its break code is due, and not before.
struct ReleaseCase {
  const char* name;
  std::function<void(KeyReleases&, Machine&, const PcKey&)> press;
  Nanos released_at;
  friend void PrintTo(const ReleaseCase& c, std::ostream* out) { *out << c.name; }
};

class KeyReleaseWakes : public ::testing::TestWithParam<ReleaseCase> {};

TEST_P(KeyReleaseWakes, TheWaitWakesWhenTheBreakCodeIsDue) {
  PacedMachine p;
  const PcKey key = KeyForChar('a');
  p.machine.AdvanceTo(1 * kMs);
  p.frontend.event = [&](Machine& m, int call) {
    if (call == 0) GetParam().press(p.pacing.Releases(), m, key);
  };
  const Nanos released_at = GetParam().released_at;
  p.pacing.Wait(p.machine, released_at + 10 * kMs, /*for_key=*/false);
  EXPECT_EQ(p.machine.Keys().Port60(), key.make | 0x80);
  ASSERT_FALSE(p.frontend.sleeps.empty());
  EXPECT_EQ(p.frontend.sleeps.front(), released_at - 1 * kMs);
}

constexpr HoldGuess kGuess{.first_hold = 80 * kMs, .repeat_gap = 800 * kMs, .repeat_hold = 200 * kMs};

INSTANTIATE_TEST_SUITE_P(
    ReportedAndGuessed, KeyReleaseWakes,
    ::testing::Values(
        // First sampled at the retrace at FrameStart(1), let go of at the next.
        ReleaseCase{"AQuickTap",
                    [](KeyReleases& r, Machine& m, const PcKey& key) {
                      r.Down(m, key);
                      r.Up(m, key.make);
                    },
                    FrameStart(2)},
        ReleaseCase{"AKeyWhoseReleaseIsGuessed",
                    [](KeyReleases& r, Machine& m, const PcKey& key) { r.Came(m, key, kGuess); },
                    1 * kMs + kGuess.first_hold}),
    [](const auto& release) { return std::string(release.param.name); });

}  // namespace
}  // namespace vesk
