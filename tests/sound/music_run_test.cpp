// Whole runs of the magazine with the real kit writing its sound to a WAV file, in
// virtual time: the start-up module plays, another track sounds different, " Stop "
// brings silence, and the file is as long as the run.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <sstream>
#include <vector>

#include "sound/mod_player_kit.h"
#include "tests/support/issue_modules.h"
#include "tests/support/issue_writer.h"
#include "tests/support/magazine_run.h"
#include "tests/support/mod_builder.h"
#include "tests/support/sound_analysis.h"
#include "tools/vesk-pack/commands.h"

namespace vesk {
namespace {

using testing::Heard;

// What a quarter of a second from `at` sounds like.
Heard HeardAt(const testing::WavSound& wav, double at) { return testing::Classify(wav.Left(at, 0.25), wav.rate_hz); }

// The sound's story: what is heard, in order, leaving out anything shorter than a
// second (the moments of change).
std::vector<Heard> Story(const testing::WavSound& wav) {
  std::vector<std::pair<Heard, int>> runs;
  for (double at = 0; at + 0.25 <= static_cast<double>(wav.Frames()) / wav.rate_hz; at += 0.25) {
    const Heard heard = HeardAt(wav, at);
    if (runs.empty() || runs.back().first != heard) runs.push_back({heard, 0});
    ++runs.back().second;
  }
  std::vector<Heard> story;
  for (const auto& [heard, quarters] : runs) {
    if (quarters >= 4 && (story.empty() || story.back() != heard)) story.push_back(heard);
  }
  return story;
}

TEST(MusicRun, WavHoldsTheStartUpTrackThenTheChosenOneThenSilenceAfterStop) {
  const auto dir = testing::FreshDirectory("wav");
  testing::WriteIssue(dir, {});
  testing::WriteModule(dir / "adsr.mod", {.signature = "M.K.", .periods = {testing::kLowNote}});
  testing::WriteModule(dir / "adsr2.mod", {.signature = "M.K.", .periods = {testing::kHighNote}});
  const auto wav_file = dir / "run.wav";
  // Main menu: Up Up is item 9, the music. Then " adsr part b ", then " Stop ".
  const auto r = testing::RunMagazine(
      dir, "Up Up Enter wait:3000 Down Enter wait:3000 Down Down Down Down Enter wait:3000 Esc Esc", "",
      [&](Machine& machine) -> std::unique_ptr<MusicKit> {
        return std::make_unique<ModPlayerKit>(machine, WavAudio(wav_file.string()));
      });
  ASSERT_EQ(r.exit_code, 0);
  const auto wav = testing::ReadWav(wav_file);
  const double run_seconds = static_cast<double>(r.frames) * kRetracePeriod / 1e9;
  EXPECT_NEAR(static_cast<double>(wav.Frames()) / wav.rate_hz, run_seconds, 0.1) << "as long as the run";
  EXPECT_EQ(Story(wav), (std::vector<Heard>{Heard::Low, Heard::High, Heard::Silence}));
  EXPECT_EQ(HeardAt(wav, 0.5), Heard::Low) << "from start-up, over the intro";
}

// A run of `keys` in `dir` with the kit writing its sound to run.wav, its path.
std::filesystem::path RunWithWav(const std::filesystem::path& dir, const std::string& keys) {
  const auto wav_file = dir / "run.wav";
  const auto r = testing::RunMagazine(dir, keys, "", [&](Machine& machine) -> std::unique_ptr<MusicKit> {
    return std::make_unique<ModPlayerKit>(machine, WavAudio(wav_file.string()));
  });
  EXPECT_EQ(r.exit_code, 0);
  return wav_file;
}

TEST(MusicRun, AnIssueCopiedFromADosDiskInCapitalsOpensAndPlays) {
  const auto dir = testing::FreshDirectory("fat");
  std::filesystem::rename(testing::WriteIssue(dir, {}), dir / "VESK.DAT");
  testing::WriteModule(dir / "ADSR.MOD", {.signature = "M.K.", .periods = {testing::kLowNote}});
  EXPECT_EQ(HeardAt(testing::ReadWav(RunWithWav(dir, "wait:2000 Esc")), 0.5), Heard::Low);
}

// An editor's first evening: vesk-pack new, build, and the reader in that
// folder plays the placeholder start-up module over the intro and the menu.
TEST(MusicRun, ANewIssueFromVeskPackPlaysItsPlaceholderMusic) {
  const auto dir = testing::FreshDirectory("new") / "issue";
  for (const std::vector<std::string>& args : {std::vector<std::string>{"new", dir.string()},
                                              {"build", (dir / "issue.toml").string(), "-o", (dir / "vesk.dat").string()}}) {
    std::ostringstream out, err;
    ASSERT_EQ(pack::RunVeskPack(args, out, err), 0) << args[0] << ": " << err.str();
  }
  const auto wav = testing::ReadWav(RunWithWav(dir, "wait:6000 Esc"));
  for (double at = 0.5; at + 1 <= 6; at += 1) {
    EXPECT_GT(testing::Rms(wav.Left(at, 1)), testing::kSilentRms) << "silent at " << at << " s";
  }
}

long PeakMemoryKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// A module far larger than any real one (a sparse file costs no disk) is not
// read into memory: the run goes on in silence.
TEST(MusicRun, AnOversizeModuleIsSilenceAndNeverRead) {
  const auto dir = testing::FreshDirectory("huge");
  testing::WriteIssue(dir, {});
  testing::WriteModule(dir / "adsr.mod", {.signature = "M.K.", .periods = {testing::kLowNote}});
  std::filesystem::resize_file(dir / "adsr.mod", std::uintmax_t{3} << 30);
  const long before_kib = PeakMemoryKiB();
  const auto wav_file = RunWithWav(dir, "wait:2000 Esc");
  EXPECT_FALSE(std::filesystem::exists(wav_file)) << "no module, so no sound was started";
  EXPECT_LT(PeakMemoryKiB() - before_kib, 256 * 1024) << "no room for the file was asked for";
}

}  // namespace
}  // namespace vesk
