// The wheel's notches as taps of Up and Down, without a window: one tap a notch,
// each only once the program has taken the last one's key and its break code has
// gone to port 60h, and a turn back taking back the notches not tapped yet.
#include "frontends/sdl/wheel_notches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/os/folder_machine.h"
#include "platform/pc_keys.h"

namespace vesk {
namespace {

struct Wheel {
  FolderMachine machine{"."};
  KeyReleases taps;
  WheelNotches notches;

  // One frontend round at `now`: the held-back releases, then the wheel; what the
  // program then takes from the ring, as U (Up) and D (Down).
  std::string Round(Nanos now) {
    machine.AdvanceTo(now);
    taps.ReleaseDue(machine);
    notches.TapWhenTaken(machine, taps);
    std::string taken;
    while (const auto word = machine.Keys().Pop()) {
      taken += word->Word() == KeyForMake(make::kUp).word.Word() ? 'U'
               : word->Word() == KeyForMake(make::kDown).word.Word() ? 'D' : '?';
    }
    return taken;
  }
};

TEST(WheelNotches, EachNotchIsOneTapOnceTheLastOneHasBeenTakenAndLetGoOf) {
  Wheel w;
  w.notches.Turned(-3);  // towards the user: down
  // Rounds every half retrace. Each tap's break code waits for the retrace after
  // the one that first sees it; until it has gone, the next notch waits.
  std::vector<std::string> taken;
  for (int round = 0; round < 8; ++round) taken.push_back(w.Round(round * kRetracePeriod / 2));
  EXPECT_EQ(taken, (std::vector<std::string>{"D", "", "D", "", "D", "", "", ""}));
  EXPECT_FALSE(w.machine.Keys().IsDown(make::kDown));
  EXPECT_EQ(w.Round(20 * kRetracePeriod), "") << "three notches, three taps";
}

TEST(WheelNotches, NoNotchIsTappedWhileTheProgramHasNotTakenTheLastKey) {
  Wheel w;
  w.notches.Turned(2);  // away from the user: up
  w.machine.KeyDown(KeyForChar('x'), false);
  w.machine.KeyUp(KeyForChar('x').make);
  w.notches.TapWhenTaken(w.machine, w.taps);
  ASSERT_TRUE(w.machine.Keys().Pop());
  EXPECT_FALSE(w.machine.Keys().Pop()) << "the notch waited behind the key in the ring";
  std::string taken;
  for (int round = 1; round < 12; ++round) taken += w.Round(round * kRetracePeriod);
  EXPECT_EQ(taken, "UU");
}

TEST(WheelNotches, ATurnBackTakesBackTheNotchesNotTappedYetAndForgetDropsThem) {
  Wheel w;
  w.notches.Turned(3);
  w.notches.Turned(-5);
  std::string taken;
  for (int round = 0; round < 12; ++round) taken += w.Round(round * kRetracePeriod);
  EXPECT_EQ(taken, "DD");
  w.notches.Turned(-4);
  w.notches.Forget();
  EXPECT_EQ(w.Round(20 * kRetracePeriod), "") << "forgotten, as when the window loses the focus";
}

}  // namespace
}  // namespace vesk
