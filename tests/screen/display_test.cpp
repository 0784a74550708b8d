// Display and keyboard control: the fades step by step, the retrace count, the
// cursor shape and the keyboard flush.
#include <gtest/gtest.h>

#include "platform/os/folder_machine.h"
#include "platform/pc_keys.h"
#include "screen/display.h"
#include "tests/support/manual_frontend.h"

namespace vesk {
namespace {

// Each test sets DAC entries, cursor, keys or typematic rate through the machine or the display,
// makes the display calls, then reads the machine back and, for timed effects, the frontend's wait
// count. The members are built in order, since the display holds on to the machine, and the
// frontend is declared first so that it outlives the machine it is attached to.
struct DisplayTest : ::testing::Test {
  DisplayTest() { machine.Attach(host); }
  testing::ManualFrontend host;
  FolderMachine machine{"."};
  Display display{machine};
};

TEST_F(DisplayTest, FadeInRisesOneStepARetraceAndNeverDarkens) {
  display.WriteDac(9, {63, 0, 32});
  display.WriteDac(10, {50, 50, 50});
  display.SavePalette();
  display.WriteDac(9, {0, 0, 0});
  display.WriteDac(10, {60, 60, 60});  // brighter than saved: stays
  Palette seen[65];
  // Watch the DAC at every retrace by fading one step at a time.
  struct StepWatch : testing::ManualFrontend {
    Palette* seen;
    int n = 0;
    Machine* m;
    void Wait(Machine& machine, Nanos until, bool for_key) override {
      // The DAC is copied before the wait, so seen[0] is the palette before any step and seen[k]
      // the one after k steps.
      seen[n++] = m->Dac().Entries();
      testing::ManualFrontend::Wait(machine, until, for_key);
    }
  } watch;
  watch.seen = seen;
  watch.m = &machine;
  // From here the waits go to this frontend, so its count is checked and not host's.
  machine.Attach(watch);
  display.FadeIn();
  EXPECT_EQ(watch.waits, 64);
  EXPECT_EQ(seen[1][9], Rgb666(1, 0, 1)) << "after step 1";
  // Each channel climbs by one a step until it meets its saved value: of {63, 0, 32}, blue stops
  // here while red goes on to step 63.
  EXPECT_EQ(seen[32][9], Rgb666(32, 0, 32)) << "after step 32";
  EXPECT_EQ(seen[63][9], Rgb666(63, 0, 32)) << "after step 63";
  // No wait follows the last step to record it, so the machine is read directly.
  EXPECT_EQ(machine.Dac().Entries()[9], Rgb666(63, 0, 32)) << "step 64 changes nothing";
  EXPECT_EQ(machine.Dac().Entries()[10], Rgb666(60, 60, 60));
}

TEST_F(DisplayTest, FadeOutBlacksEntriesOneTo255AndLeavesEntryZero) {
  display.WriteDac(0, {10, 20, 30});
  display.WriteDac(200, {63, 63, 63});
  display.FadeOut();
  EXPECT_EQ(host.waits, 64);
  EXPECT_EQ(machine.Dac().Entries()[0], Rgb666(10, 20, 30));
  for (int i = 1; i < 256; ++i) EXPECT_EQ(machine.Dac().Entries()[i], Rgb666()) << i;
}

TEST_F(DisplayTest, BlackPaletteWaitsOneRetraceAndBlacksAll256) {
  display.WriteDac(0, {10, 20, 30});
  display.BlackPalette();
  EXPECT_EQ(host.waits, 1);
  for (const Rgb666& e : machine.Dac().Entries()) EXPECT_EQ(e, Rgb666());
}

TEST_F(DisplayTest, SavePaletteReadsTheDacAsFound) {
  display.WriteDac(33, {1, 2, 3});
  EXPECT_EQ(display.SavedPalette()[7], Rgb666()) << "zeros until saved";
  display.SavePalette();
  EXPECT_EQ(display.SavedPalette()[33], Rgb666(1, 2, 3));
  // The test never wrote entry 7, so this is the machine's starting colour: the save takes entries
  // not set through WriteDac too.
  EXPECT_EQ(display.SavedPalette()[7], Rgb666(0x2A, 0x2A, 0x2A));
  EXPECT_EQ(host.waits, 0);
}

TEST_F(DisplayTest, HideThenShowGivesTheUnderlineWhateverCameBefore) {
  // A shape other than the underline, so that merely putting the old one back would fail.
  machine.SetCursorShape({0, 15});
  display.HideCursor();
  EXPECT_TRUE(machine.Cursor().Hidden());
  display.ShowCursor();
  EXPECT_EQ(machine.Cursor(), (CursorShape{6, 7}));
}

TEST_F(DisplayTest, FlushDropsWaitingKeys) {
  for (char c : std::string("abc")) machine.KeyDown(KeyForChar(static_cast<std::uint8_t>(c)));
  display.FlushKeyboard();
  EXPECT_TRUE(machine.Keys().BufferEmpty());
}

TEST_F(DisplayTest, TypematicIsKeptSetFastAndPutBack) {
  machine.SetTypematic({1, 11});
  // Must come before the fast rate is set, or the fast rate would be the one kept.
  display.GetTypematic();
  display.SetFastTypematic();
  EXPECT_EQ(machine.GetTypematic(), (Typematic{5, 2}));
  display.RestoreTypematic();
  EXPECT_EQ(machine.GetTypematic(), (Typematic{1, 11}));
}

}  // namespace
}  // namespace vesk
