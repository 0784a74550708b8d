// Runs recorded as clips, read back with libavformat: every picture at a dump's
// time is that dump pixel for pixel, the sound is the WAV file the run wrote
// (exactly in Matroska's FLAC, within Opus's loss and in step in WebM), a second
// run gives the same bytes, and a GIF's delays add up to the run's time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "frontends/record/clip_recorder.h"
#include "tests/record/clip_decoder.h"
#include "tests/record/recorded_run.h"
#include "tests/support/magazine_run.h"
#include "tests/support/sound_analysis.h"

namespace vesk {
namespace {

const std::filesystem::path kIssue = VESK_ISSUE_DIR;
// The intro's fade, the main menu and its bar moving: five dumps where the
// program waits for a key, each followed by a wait, so the screen stays as
// dumped for the rest of its retrace.
constexpr const char* kKeys =
    "dump:1.png wait:400 dump:2.png wait:900 Down dump:3.png wait:150 Down Down dump:4.png wait:300 Up dump:5.png "
    "wait:200 Esc Esc";

std::vector<std::uint8_t> Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The middle of the retrace that runs at `t`: the clip shows that retrace there
// whatever its grid of time.
Nanos MiddleOfRetrace(Nanos t) { return t / kRetracePeriod * kRetracePeriod + kRetracePeriod / 2; }

// The lag (in frames, within one retrace either way) at which the clip's left
// channel best matches the WAV's over two seconds of music, and how much of the
// WAV's energy the difference holds there.
struct Match {
  int lag = 0;
  double error_share = 1;
};
Match BestMatch(const std::vector<std::int16_t>& clip, const std::vector<std::int16_t>& wav, int rate_hz) {
  const auto from = static_cast<std::size_t>(rate_hz), count = static_cast<std::size_t>(2 * rate_hz);
  const int reach = static_cast<int>(kRetracePeriod * rate_hz / 1'000'000'000);
  Match best;
  for (int lag = -reach; lag <= reach; ++lag) {
    double error = 0, energy = 0;
    for (std::size_t i = from; i < from + count; ++i) {
      const double w = wav[2 * i], c = clip[2 * (i + lag)];
      error += (c - w) * (c - w);
      energy += w * w;
    }
    if (error / energy < best.error_share) best = {lag, error / energy};
  }
  return best;
}

struct ClipCase {
  const char* extension;
  bool sound_exact;
  friend void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.extension; }
};

class ClipRun : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ClipRun, PicturesAreTheDumpsOfTheirTimesAndTheSoundIsTheRunsWav) {
  const auto dir = testing::FreshDirectory("clip");
  const auto clip_path = dir / (std::string("run") + GetParam().extension);
  const auto run = testing::RecordRun(kIssue, kKeys, clip_path, dir / "run.wav", dir);
  ASSERT_EQ(run.clip_failure, "");
  ASSERT_EQ(run.dumps.size(), 5u);
  const auto clip = testing::DecodeClip(clip_path);
  for (const auto& dump : run.dumps) {
    const auto* shown = clip.At(MiddleOfRetrace(dump.at));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->image == testing::ReadPng(dump.path)) << dump.path << " at " << dump.at << " ns";
  }
  EXPECT_NEAR(static_cast<double>(clip.duration), static_cast<double>(run.clip_end), kRetracePeriod)
      << "the clip ends with the run and its held second";

  const auto wav = testing::ReadWav(dir / "run.wav");
  ASSERT_EQ(clip.rate_hz, wav.rate_hz);
  ASSERT_GE(clip.sound.size(), wav.samples.size());
  EXPECT_NEAR(static_cast<double>(clip.sound.size()) / 2 / clip.rate_hz, static_cast<double>(run.clip_end) / 1e9, 0.03);
  if (GetParam().sound_exact) {
    EXPECT_TRUE(std::equal(wav.samples.begin(), wav.samples.end(), clip.sound.begin())) << "the WAV's samples";
  } else {
    const Match match = BestMatch(clip.sound, wav.samples, wav.rate_hz);
    EXPECT_EQ(match.lag, 0) << "in step with the WAV";
    EXPECT_LT(match.error_share, 0.02) << "Opus at 160 kb/s keeps the waveform";
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ClipRun, ::testing::Values(ClipCase{".mkv", true}, ClipCase{".webm", false}),
                         [](const auto& kind) { return std::string(kind.param.extension + 1); });

TEST(ClipRerun, TwoRunsOfOneScriptGiveTheSameBytes) {
  const auto dir = testing::FreshDirectory("rerun");
  for (const char* name : {"a.webm", "b.webm"}) {
    ASSERT_EQ(testing::RecordRun(kIssue, "wait:800 Down wait:300 Esc Esc", dir / name, dir / "run.wav", dir).clip_failure, "");
  }
  const auto a = Bytes(dir / "a.webm");
  EXPECT_GT(a.size(), 1000u);
  EXPECT_TRUE(a == Bytes(dir / "b.webm"));
}

TEST(ClipGif, DelaysAddUpToTheRunsTimeAndNoneIsShorterThanBrowsersShow) {
  const auto dir = testing::FreshDirectory("gif");
  const auto run = testing::RecordRun(kIssue, kKeys, dir / "run.gif", dir / "run.wav", dir);
  ASSERT_EQ(run.clip_failure, "");
  const auto clip = testing::DecodeClip(dir / "run.gif");
  ASSERT_GT(clip.pictures.size(), 50u);
  Nanos sum = 0;
  for (const auto& picture : clip.pictures) {
    EXPECT_GE(picture.lasting, 20'000'000) << "at " << picture.start;
    EXPECT_EQ(picture.start, sum);
    sum += picture.lasting;
  }
  EXPECT_LE(std::abs(sum - run.clip_end), 20'000'000) << "within one tick of the run's time";
}

}  // namespace
}  // namespace vesk
