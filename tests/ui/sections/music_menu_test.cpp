// The music section through a recording stand-in of the kit: what each item calls,
// the states the music is left in, and where the bar stands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/issue_writer.h"
#include "tests/support/magazine_run.h"
#include "tests/support/mod_builder.h"
#include "tests/support/recording_kit.h"
#include "tests/support/screen_cells.h"
#include "tests/support/section_rig.h"
#include "ui/sections/music_menu.h"

namespace vesk {
namespace {

using Calls = std::vector<std::string>;

constexpr int kColumn = 17;
constexpr std::uint8_t kHighlight = 11;
constexpr std::uint8_t kNormal = 3;

// A music section on its own machine, the start-up module already playing.
class MusicSectionTest : public ::testing::Test {
 protected:
  void Start(const std::string& keys, const std::vector<std::string>& files = {"adsr.mod", "free.mod"}) {
    dir_ = testing::FreshDirectory("music");
    for (const auto& file : files) testing::WriteModule(dir_ / file, {.signature = "M.K."});
    rig_ = std::make_unique<testing::SectionRig>(dir_, keys);
    kit_ = std::make_unique<testing::RecordingKit>(rig_->machine, record_);
    music_ = std::make_unique<Music>(*kit_, rig_->text);
    section_ = std::make_unique<MusicSection>(rig_->machine, rig_->text, rig_->menu, rig_->transitions, *music_);
    music_->StartUpMusic(false);
    record_.calls.clear();
    saved_.fill(0x11);
  }
  // Runs the section `times` times in a row; false when the script ran out.
  bool Run(int times = 1) {
    return rig_->Run([&] {
      for (int i = 0; i < times; ++i) section_->MusicMenu(saved_);
    });
  }
  // The item whose label stands highlighted over its whole length.
  bool BarOn(int row, int length) const {
    for (int c = 0; c < length; ++c) {
      if (rig_->Attr(kColumn + c, row) != kHighlight) return false;
    }
    return true;
  }

  std::filesystem::path dir_;
  testing::KitRecord record_;
  std::unique_ptr<testing::SectionRig> rig_;
  std::unique_ptr<testing::RecordingKit> kit_;
  std::unique_ptr<Music> music_;
  std::unique_ptr<MusicSection> section_;
  ScreenBytes saved_{};
};

TEST_F(MusicSectionTest, DrawsTheSevenItemsWithTheBarOnAdsr) {
  Start("");
  EXPECT_FALSE(Run());
  const struct {
    int column, row;
    const char* label;
  } items[] = {{17, 12, " adsr "},          {17, 13, " adsr part b "},  {17, 14, " free runner "},
               {17, 15, " shades of noise "}, {17, 16, " armanis dream "}, {17, 20, " Stop "},
               {37, 22, " e x i t "}};
  for (const auto& item : items) {
    const int width = static_cast<int>(std::string(item.label).size());
    EXPECT_EQ(rig_->Text(item.column, item.row, width), item.label);
  }
  EXPECT_TRUE(BarOn(12, 6));
  EXPECT_EQ(rig_->Attr(17, 13), kNormal);
  EXPECT_EQ(rig_->Attr(37, 22), kNormal);
  EXPECT_TRUE(record_.calls.empty()) << "entering changes nothing in the music";
}

TEST_F(MusicSectionTest, TrackStopsFreesLoadsAndStartsThenTheBarStaysOnIt) {
  Start("Down Down Enter");
  EXPECT_FALSE(Run());
  EXPECT_EQ(record_.calls, (Calls{"StopMusic", "FreeModule", "LoadModule free.mod", "StartMusic"}));
  EXPECT_TRUE(record_.playing);
  EXPECT_EQ(record_.loaded, "free.mod");
  EXPECT_TRUE(BarOn(14, 13)) << "the menu is drawn again with the bar on \" free runner \"";
}

TEST_F(MusicSectionTest, EveryTrackItemLoadsItsOwnFile) {
  const char* files[] = {"adsr.mod", "adsr2.mod", "free.mod", "shades.mod", "armani.mod"};
  for (int item = 0; item < 5; ++item) {
    std::string keys;
    for (int k = 0; k < item; ++k) keys += "Down ";
    Start(keys + "Enter");
    Run();
    ASSERT_EQ(record_.calls.size(), 4u);
    EXPECT_EQ(record_.calls[2], std::string("LoadModule ") + files[item]);
  }
}

TEST_F(MusicSectionTest, MissingTrackStopsTheMusicAndNothingPlays) {
  Start("Down Down Down Enter");  // " shades of noise ": no shades.mod
  Run();
  EXPECT_EQ(record_.calls, (Calls{"StopMusic", "FreeModule", "LoadModule shades.mod", "StartMusic"}));
  EXPECT_FALSE(record_.playing);
  EXPECT_FALSE(record_.present);
  EXPECT_TRUE(BarOn(15, 17));
}

TEST_F(MusicSectionTest, StopTwiceLeavesTheModuleLoadedAndStopped) {
  Start("End Up Enter Enter");
  Run();
  EXPECT_EQ(record_.calls, (Calls{"StopMusic", "StopMusic"}));
  EXPECT_FALSE(record_.playing);
  EXPECT_TRUE(record_.present) << "stopped, not released";
  EXPECT_TRUE(BarOn(20, 6));
}

TEST_F(MusicSectionTest, EscLeavesLikeExitByEffectTwoAndTheMusicPlaysOn) {
  for (const char* keys : {"Esc", "End Enter"}) {
    Start(keys);
    ASSERT_TRUE(Run()) << keys;
    EXPECT_TRUE(record_.calls.empty()) << keys;
    EXPECT_TRUE(record_.playing) << keys;
    EXPECT_EQ(rig_->machine.Screen(), saved_) << "the main menu's screen is back: " << keys;
    // Effect 2 is a fixed animation: the random source is never drawn from.
    EXPECT_EQ(rig_->transitions.Random(), TransitionRandom{}) << keys;
  }
}

TEST_F(MusicSectionTest, EveryEntryStartsWithTheBarOnAdsr) {
  Start("Down Down Enter Esc");
  EXPECT_FALSE(Run(2));
  EXPECT_TRUE(BarOn(12, 6)) << "second entry";
  EXPECT_EQ(rig_->Attr(17, 14), kNormal);
}

// Whole runs with the stand-in: "/C" then "1.mod"; a missing start-up module.
TEST(MusicRun, SetupSwitchThenOneModIsTheStartUpModule) {
  testing::KitRecord record;
  const auto dir = testing::FreshDirectory("setup");
  testing::WriteModule(dir / "1.mod", {.signature = "M.K."});
  testing::RunMagazine(dir, "", "/C", testing::Recording(record));
  ASSERT_GE(record.calls.size(), 2u);
  EXPECT_EQ(record.calls[0], "ConfigureSoundDevice");
  EXPECT_EQ(record.calls[1], "LoadModule 1.mod");
}


// Whole runs with the stand-in: the music section is item 9 (Up twice from item 1).
TEST(MusicRun, TrackThenLeaveAndComeBackWithTheBarOnAdsr) {
  const auto dir = testing::FreshDirectory("music-run");
  testing::WriteIssue(dir, {});
  for (const char* file : {"adsr.mod", "free.mod"}) testing::WriteModule(dir / file, {.signature = "M.K."});
  testing::KitRecord record;
  const auto r = testing::RunMagazine(dir, "Up Up Enter Down Down Enter Esc Enter", "", testing::Recording(record));
  EXPECT_EQ(r.exit_code, 124);
  const Calls expected{"SetSoundDevice 0 0 0 0", "LoadModule adsr.mod", "OpenSoundDevice", "SetMusicVolume 254",
                       "StartMusic", "StopMusic", "FreeModule", "LoadModule free.mod", "StartMusic",
                       // the end of the script ends the run through the exit procedure
                       "StopMusic", "FreeModule"};
  EXPECT_EQ(record.calls, expected) << "leaving and entering the section call nothing";
  for (int c = 0; c < 6; ++c) EXPECT_EQ(testing::CellAttr(r.screen, kColumn + c, 12), kHighlight);
}

}  // namespace
}  // namespace vesk
