// The program's calls of the music kit at start-up and at the end, through a
// recording stand-in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/vga_dac.h"
#include "tests/support/magazine_run.h"
#include "tests/support/recording_kit.h"

namespace vesk {
namespace {

using Calls = std::vector<std::string>;
using testing::KitRecord;
using testing::Recording;
using testing::RunMagazine;

// Expected at the end of a run whether or not a module was loaded: the run that quits from the
// setup still makes both calls.
const Calls kShutDown{"StopMusic", "FreeModule"};

// Takes the first list by value, so the caller's list stays as it was and a braced list can be
// passed straight in.
Calls Join(Calls a, const Calls& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(MusicStartUp, OrdinaryStartAsksTheKitToChooseAndLoadsAdsrBeforeTheIntro) {
  // A letter that is no known switch and an H with nothing before it must both start just as an
  // empty argument does.
  for (const char* arg : {"", "/X", "H"}) {
    KitRecord record;
    const auto r = RunMagazine(testing::FreshDirectory("plain"), "", arg, Recording(record));
    const Calls start{"SetSoundDevice 0 0 0 0", "LoadModule adsr.mod", "OpenSoundDevice", "SetMusicVolume 254",
                      "StartMusic"};
    EXPECT_EQ(record.calls, Join(start, kShutDown)) << arg;
    // The call list gives only the order of the kit's calls, so the frame is checked apart from
    // it.
    EXPECT_EQ(record.started_frame, 0) << "the music starts before the intro fades in";
    EXPECT_EQ(r.exit_code, 0);
  }
}

TEST(MusicStartUp, SetupSwitchRunsTheSetupThenLoads1Mod) {
  // The three differ in the character before the letter and in the letter's case; all must reach
  // the setup.
  for (const char* arg : {"/C", "-c", "xC"}) {
    KitRecord record;
    RunMagazine(testing::FreshDirectory("setup"), "", arg, Recording(record));
    const Calls start{"ConfigureSoundDevice", "LoadModule 1.mod", "OpenSoundDevice", "SetMusicVolume 254",
                      "StartMusic"};
    EXPECT_EQ(record.calls, Join(start, kShutDown)) << arg;
  }
}

// The list must be wholly empty, so the two shutdown calls are absent here too.
TEST(MusicStartUp, HelpTouchesNoMusic) {
  KitRecord record;
  RunMagazine(testing::FreshDirectory("help"), "", "/H", Recording(record));
  EXPECT_TRUE(record.calls.empty());
}

TEST(MusicStartUp, QuickExitFromTheSetupEndsWithTheBannerUnfadedAndNothingLoaded) {
  KitRecord record;
  record.setup_quits = true;
  const auto r = RunMagazine(testing::FreshDirectory("quit"), "", "/C", Recording(record));
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(record.calls, Join({"ConfigureSoundDevice"}, kShutDown));
  EXPECT_EQ(r.frames, 0) << "no intro, no fade";
  // The palette still being the text mode's own shows that no fade left its colours darkened.
  EXPECT_EQ(r.dac, Mode3Palette());
  EXPECT_NE(r.screen_text.find(":: vesk magazine"), std::string::npos);
}

}  // namespace
}  // namespace vesk
