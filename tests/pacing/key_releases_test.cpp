// When break codes reach port 60h: for keys whose release the host reports, and
// for keys whose hold is guessed from a terminal's own repeats.
#include "frontends/pacing/key_releases.h"

#include <gtest/gtest.h>

#include "platform/os/folder_machine.h"
#include "platform/pc_keys.h"

namespace vesk {
namespace {

constexpr std::uint8_t kDown = make::kDown;
// The values are nanoseconds: a first press is held 80 ms, the same key within 800 ms counts as a
// repeat, and each repeat holds it 200 ms more.
constexpr HoldGuess kGuess{.first_hold = 80'000'000, .repeat_gap = 800'000'000, .repeat_hold = 200'000'000};

PcKey Down() { return *KeyForName("Down"); }

// Counting empties the ring, so a second call straight after would give 0.
int Drain(Machine& machine) {
  int words = 0;
  while (machine.Keys().Pop()) ++words;
  return words;
}

// The clock passing the due time is not enough: the break code goes out when ReleaseDue is called.
// The test stops one nanosecond short first, to pin the moment down.
TEST(KeyReleases, AGuessedTapIsAShortPress) {
  FolderMachine machine(".");
  KeyReleases releases;
  releases.Came(machine, Down(), kGuess);
  EXPECT_EQ(machine.Keys().Port60(), kDown);
  EXPECT_EQ(Drain(machine), 1);
  machine.AdvanceTo(kGuess.first_hold - 1);
  releases.ReleaseDue(machine);
  EXPECT_TRUE(machine.Keys().IsDown(kDown));
  machine.AdvanceTo(kGuess.first_hold);
  releases.ReleaseDue(machine);
  EXPECT_FALSE(machine.Keys().IsDown(kDown));
  // A break code is the make code with its top bit set.
  EXPECT_EQ(machine.Keys().Port60(), kDown | 0x80) << "the break code";
  EXPECT_FALSE(releases.NextRelease());
}

TEST(KeyReleases, AKeyTheHostRepeatsStaysDownUntilTheRepeatStops) {
  FolderMachine machine(".");
  KeyReleases releases;
  releases.Came(machine, Down(), kGuess);
  // The terminal's repeat starts after its delay and comes every 40 ms.
  Nanos t = 500'000'000;
  // The first repeat, at 500 ms, finds the 80 ms hold long over, so ReleaseDue lets go and Came
  // presses the key again; being within the 800 ms gap, it counts as a repeat. From then on
  // repeats come 40 ms apart, well inside the 200 ms hold.
  for (int i = 0; i < 20; ++i, t += 40'000'000) {
    machine.AdvanceTo(t);
    releases.ReleaseDue(machine);
    releases.Came(machine, Down(), kGuess);
    EXPECT_TRUE(machine.Keys().IsDown(kDown)) << "repeat " << i;
  }
  // The first press and 20 repeats make 21 words, of which the ring keeps 15.
  EXPECT_EQ(Drain(machine), 15) << "a word a repeat, as many as the ring holds";
  ASSERT_TRUE(releases.NextRelease());
  // The loop leaves t one step past the last repeat: 1300 ms less 40 is 1260, and the release is
  // due at 1460 ms.
  EXPECT_EQ(*releases.NextRelease(), t - 40'000'000 + kGuess.repeat_hold) << "released a while after the last";
  machine.AdvanceTo(*releases.NextRelease());
  releases.ReleaseDue(machine);
  EXPECT_FALSE(machine.Keys().IsDown(kDown));
}

TEST(KeyReleases, TheSameKeyAgainAfterTheRepeatGapIsATapAgain) {
  FolderMachine machine(".");
  KeyReleases releases;
  releases.Came(machine, Down(), kGuess);
  // One nanosecond past the gap is enough: the release is due 80 ms after this press, where a
  // repeat would have had 200 ms.
  const Nanos again = kGuess.repeat_gap + 1;
  machine.AdvanceTo(again);
  releases.ReleaseDue(machine);
  releases.Came(machine, Down(), kGuess);
  ASSERT_TRUE(releases.NextRelease());
  EXPECT_EQ(*releases.NextRelease(), again + kGuess.first_hold) << "a tap's short press, not a repeat's";
}

// ReleaseDue is not called here: the coming of Up alone ends Down's guessed hold.
TEST(KeyReleases, AnotherKeyLetsGoOfTheOneHeldByAGuessAtOnce) {
  FolderMachine machine(".");
  KeyReleases releases;
  releases.Came(machine, Down(), kGuess);
  releases.Came(machine, *KeyForName("Up"), kGuess);
  EXPECT_FALSE(machine.Keys().IsDown(kDown));
  EXPECT_TRUE(machine.Keys().IsDown(make::kUp));
  ASSERT_TRUE(releases.NextRelease());
  EXPECT_EQ(*releases.NextRelease(), kGuess.first_hold) << "Up's own, Down's gone with it";
}

TEST(KeyReleases, AReportedKeyIsDownUntilItsReleaseAndRepeatsAtTheTypematicRate) {
  FolderMachine machine(".");
  KeyReleases releases;
  releases.Down(machine, Down());
  // Two seconds is longer than each of the guessed holds, so a key that was only guessed at would
  // be up by now.
  machine.AdvanceTo(2'000'000'000);
  releases.ReleaseDue(machine);
  EXPECT_TRUE(machine.Keys().IsDown(kDown)) << "no timeout lets it go";
  // The words come from the machine as its clock advances, with no further call for the key. The
  // bound is loose, and the ring stops the count at 15.
  EXPECT_GT(Drain(machine), 10) << "the machine's own repeat";
  releases.Up(machine, kDown);
  EXPECT_FALSE(machine.Keys().IsDown(kDown));
  EXPECT_EQ(machine.Keys().Port60(), kDown | 0x80);
  // Letting go also ends the machine's repeat, or words would go on coming for a key that is up.
  EXPECT_FALSE(machine.Keys().NextRepeat());
}

}  // namespace
}  // namespace vesk
