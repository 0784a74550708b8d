// The kit's own /C setup screen on real libopenmpt, in whole runs.
#include <gtest/gtest.h>

#include <string>

#include "platform/vga_dac.h"
#include "sound/mod_player_kit.h"
#include "tests/support/issue_writer.h"
#include "tests/support/magazine_run.h"
#include "tests/support/mod_builder.h"
#include "tests/support/screen_cells.h"
#include "tests/support/sound_analysis.h"

namespace vesk {
namespace {

using testing::RunMagazine;

// The real kit's setup screen, writing to a WAV file when it is chosen there.
class SetupScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing::FreshDirectory("setup");
    testing::WriteModule(dir_ / "1.mod", {.signature = "M.K."});
    testing::WriteIssue(dir_, {});  // the intro then plays over the music
  }
  testing::RunResult Run(const std::string& keys, const std::string& host_wav, bool local_outputs = true) {
    return RunMagazine(dir_, keys, "/C", [&](Machine& machine) -> std::unique_ptr<MusicKit> {
      AudioSettings audio = host_wav.empty() ? SilentAudio() : WavAudio(host_wav);
      audio.setup_offers_local_outputs = local_outputs;
      return std::make_unique<ModPlayerKit>(machine, audio);
    });
  }
  std::filesystem::path dir_;
};

TEST_F(SetupScreen, EscIsTheQuickExit) {
  const auto r = Run("Esc", (dir_ / "host.wav").string());
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.frames, 0);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "host.wav")) << "nothing loaded, no device opened";
}

TEST_F(SetupScreen, ShowsTheChoicesWithTheBarOnAutomatic) {
  const auto r = Run("", "");
  EXPECT_EQ(r.exit_code, 124) << "waits for a key";
  EXPECT_NE(r.screen_text.find("sound setup"), std::string::npos);
  for (const char* line : {"automatic choice", "no sound", "WAV file: ", "mixing rate", "48000 Hz", "interpolation",
                           "cubic", "quit to DOS"}) {
    EXPECT_NE(r.screen_text.find(line), std::string::npos) << line;
  }
  EXPECT_NE(r.screen_text.find(" * automatic choice"), std::string::npos) << "the choice so far";
  // The first line, row 6 from column 12, stands under the bar (black on light grey).
  for (int column = 12; column < 12 + 58; ++column) {
    EXPECT_EQ(testing::CellAttr(r.screen, column, 6), 0x70) << "column " << column;
  }
  EXPECT_EQ(testing::CellAttr(r.screen, 12, 7), 0x07) << "the next line is not";
}

// A board's setup: no WAV file line (the keys that reach it elsewhere end on
// another line), the rest as ever, and no file written.
TEST_F(SetupScreen, OnABoardTheSetupOffersNoWavFile) {
  const auto shown = Run("", "", /*local_outputs=*/false);
  EXPECT_EQ(shown.screen_text.find("WAV file"), std::string::npos);
  for (const char* line : {"automatic choice", "no sound", "mixing rate", "interpolation", "quit to DOS"}) {
    EXPECT_NE(shown.screen_text.find(line), std::string::npos) << line;
  }
  Run("End Up Up Up Enter wait:2000 Esc", "", /*local_outputs=*/false);
  for (const auto& e : std::filesystem::directory_iterator(dir_)) EXPECT_NE(e.path().extension(), ".wav");
}

TEST_F(SetupScreen, NoSoundKeepsTheHostsWavFileUnwritten) {
  const auto r = Run("Down Enter Esc", (dir_ / "host.wav").string());
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "host.wav"));
}

TEST_F(SetupScreen, WavFileAtAChosenRateGetsTheStartUpModule) {
  // From the quit line up: interpolation, mixing rate (one step down), the WAV file.
  Run("End Up Up Left Up Enter", "");
  const auto wav = testing::ReadWav(dir_ / ModPlayerKit::kDefaultWavName);
  EXPECT_EQ(wav.rate_hz, 44100);
  EXPECT_GT(testing::Peak(wav.Left(0.5, 1)), 1000) << "1.mod plays into it";
}

TEST_F(SetupScreen, QuitLineIsTheQuickExitToo) {
  const auto r = Run("End Enter", "");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.dac, Mode3Palette()) << "the banner stands unfaded";
  EXPECT_FALSE(std::filesystem::exists(dir_ / ModPlayerKit::kDefaultWavName));
}
}  // namespace
}  // namespace vesk
