// Keys into the machine: make and break codes for port 60h with and without the
// kitty protocol's event types.
#include <gtest/gtest.h>

#include "frontends/terminal/key_feeder.h"
#include "platform/pc_keys.h"

namespace vesk {
namespace {

// Feeds key events to a KeyFeeder and checks what the machine then sees: the key's state, the code
// at the keyboard port and the words in the key ring. Time is simulated. AdvanceTo moves the
// machine's clock first, and the feeder's Advance then lets go of a key whose hold has run out, so
// a test that waits for a release needs both calls in that order. NextRelease tells when that is
// due, and is empty when no release is pending.
constexpr std::uint8_t kDown = make::kDown;

TermKey Down(KeyAction action = KeyAction::Press) { return {*KeyForName("Down"), action}; }

// Empties the ring as it counts, so a second call counts only words that came since. Whether a key
// is down is separate from this.
int Drain(Machine& machine) {
  int words = 0;
  while (machine.Keys().Pop()) ++words;
  return words;
}

TEST(KeyFeeder, ATapIsAShortPress) {
  Machine machine(".");
  KeyFeeder feeder;
  feeder.Feed(machine, Down());
  EXPECT_EQ(machine.In(port::kKeyboardData), kDown);
  EXPECT_EQ(Drain(machine), 1);
  // One nanosecond before the hold ends the key must still be down; at the limit itself, below, it
  // is released.
  machine.AdvanceTo(KeyFeeder::kFirstHold - 1);
  feeder.Advance(machine);
  EXPECT_TRUE(machine.Keys().IsDown(kDown));
  machine.AdvanceTo(KeyFeeder::kFirstHold);
  feeder.Advance(machine);
  EXPECT_FALSE(machine.Keys().IsDown(kDown));
  // A break code is the make code with its top bit set.
  EXPECT_EQ(machine.Keys().Port60(), kDown | 0x80) << "the break code";
  EXPECT_FALSE(feeder.NextRelease());
}

TEST(KeyFeeder, AKeyRepeatedByTheTerminalStaysDownUntilTheRepeatStops) {
  Machine machine(".");
  KeyFeeder feeder;
  feeder.Feed(machine, Down());
  // The terminal's repeat starts after its delay and comes every 40 ms.
  Nanos t = 500'000'000;
  // The repeats come from 500 ms to 1260 ms, and t ends at 1300 ms, one step past the last. With
  // the first press that is 21 presses for a ring that keeps 15 words.
  for (int i = 0; i < 20; ++i, t += 40'000'000) {
    machine.AdvanceTo(t);
    feeder.Advance(machine);
    feeder.Feed(machine, Down());
    EXPECT_TRUE(machine.Keys().IsDown(kDown)) << "repeat " << i;
  }
  EXPECT_EQ(Drain(machine), 15) << "a word a repeat, as many as the ring holds";
  // Asserted, since the next line dereferences it.
  ASSERT_TRUE(feeder.NextRelease());
  EXPECT_EQ(*feeder.NextRelease(), t - 40'000'000 + KeyFeeder::kRepeatHold) << "released a while after the last";
  machine.AdvanceTo(*feeder.NextRelease());
  feeder.Advance(machine);
  EXPECT_FALSE(machine.Keys().IsDown(kDown));
}

TEST(KeyFeeder, TheSameKeyAgainAfterTheRepeatGapIsATapAgain) {
  Machine machine(".");
  KeyFeeder feeder;
  feeder.Feed(machine, Down());
  // Just past the longest gap that still counts as a repeat.
  const Nanos again = KeyFeeder::kRepeatGap + 1;
  machine.AdvanceTo(again);
  feeder.Advance(machine);
  feeder.Feed(machine, Down());
  ASSERT_TRUE(feeder.NextRelease());
  EXPECT_EQ(*feeder.NextRelease(), again + KeyFeeder::kFirstHold) << "a tap's short press, not a repeat's";
}

TEST(KeyFeeder, AnotherKeyReleasesTheOneHeld) {
  Machine machine(".");
  KeyFeeder feeder;
  feeder.Feed(machine, Down());
  // The clock has not moved since Down was pressed, so its release can come only from the new key
  // and not from a timeout.
  feeder.Feed(machine, {*KeyForName("Up"), KeyAction::Press});
  EXPECT_FALSE(machine.Keys().IsDown(kDown));
  EXPECT_TRUE(machine.Keys().IsDown(make::kUp));
}

TEST(KeyFeeder, WithEventTypesTheKeyIsDownUntilItsReleaseAndRepeatsAtTheTypematicRate) {
  Machine machine(".");
  KeyFeeder feeder;
  feeder.SetEventTypes(true);
  feeder.Feed(machine, Down());
  machine.AdvanceTo(2'000'000'000);
  feeder.Advance(machine);
  feeder.Feed(machine, Down(KeyAction::Repeat));
  EXPECT_TRUE(machine.Keys().IsDown(kDown)) << "no timeout lets it go";
  // The terminal sent one press and one repeat, so more than 10 words must come from the machine's
  // own repeating.
  EXPECT_GT(Drain(machine), 10) << "the machine's own repeat (and not the terminal's)";
  feeder.Feed(machine, Down(KeyAction::Release));
  EXPECT_FALSE(machine.Keys().IsDown(kDown));
  EXPECT_EQ(machine.Keys().Port60(), kDown | 0x80);
  // The release must also stop the machine's repeat, or words would go on coming for a key no
  // longer down.
  EXPECT_FALSE(machine.Keys().NextRepeat());
}

}  // namespace
}  // namespace vesk
