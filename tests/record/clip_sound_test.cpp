// A clip's sound placed by the numbers of its frames, read back from Matroska's
// lossless FLAC: frames heard again (an output's silence from the start when it
// opens late) are taken once, a stretch where nothing was heard is silence, and
// a mixing rate other than the clip's 48 kHz is resampled to it.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "frontends/record/clip.h"
#include "tests/record/clip_decoder.h"
#include "tests/support/magazine_run.h"
#include "tests/support/sound_analysis.h"

namespace vesk {
namespace {

constexpr int kClipRate = 48000;
constexpr std::int64_t kEndFrame = 140;  // two seconds

// A stereo tone of `hz` at `rate`, frames `first` to `end` (its phase counted from frame 0).
std::vector<std::int16_t> Tone(int rate, double hz, std::int64_t first, std::int64_t end) {
  std::vector<std::int16_t> stereo;
  for (std::int64_t n = first; n < end; ++n) {
    const auto v = static_cast<std::int16_t>(std::lround(8000 * std::sin(2 * std::numbers::pi * hz * static_cast<double>(n) / rate)));
    stereo.insert(stereo.end(), {v, v});
  }
  return stereo;
}

struct Heard {
  std::int64_t first, end;  // frames at the rate
};
struct SoundCase {
  const char* name;
  std::vector<Heard> heard;
  std::vector<Heard> expected;  // where the tone is in the clip; silence elsewhere
  friend void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name; }
};

class HeardSound : public ::testing::TestWithParam<SoundCase> {};

std::vector<std::int16_t> Recorded(const std::vector<Heard>& heard, int rate, testing::DecodedClip& clip) {
  const auto dir = testing::FreshDirectory("sound");
  std::string error;
  auto recording = OpenClip(dir / "sound.mkv", ClipShape{}, error);
  EXPECT_EQ(error, "");
  const std::vector<Pixel> black(static_cast<std::size_t>(kPictureWidth) * kPictureHeight);
  recording->Show(black, 0);
  for (const auto& run : heard) recording->Hear(Tone(rate, 441, run.first, run.end), rate, run.first);
  EXPECT_EQ(recording->Finish(kEndFrame), "");
  clip = testing::DecodeClip(dir / "sound.mkv");
  return clip.sound;
}

TEST_P(HeardSound, EachFrameStandsWhereItsNumberPutsIt) {
  testing::DecodedClip clip;
  const auto sound = Recorded(GetParam().heard, kClipRate, clip);
  std::vector<std::int16_t> expected(static_cast<std::size_t>(kEndFrame * kRetracePeriod * kClipRate / 1'000'000'000) * 2);
  for (const auto& run : GetParam().expected) {
    const auto tone = Tone(kClipRate, 441, run.first, run.end);
    std::copy(tone.begin(), tone.end(), expected.begin() + 2 * run.first);
  }
  ASSERT_GE(sound.size(), expected.size());
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), sound.begin()));
}

INSTANTIATE_TEST_SUITE_P(
    Runs, HeardSound,
    ::testing::Values(SoundCase{"one_run", {{0, 48000}}, {{0, 48000}}},
                      SoundCase{"heard_again", {{0, 48000}, {0, 24000}, {24000, 60000}}, {{0, 60000}}},
                      SoundCase{"a_gap", {{0, 24000}, {48000, 72000}}, {{0, 24000}, {48000, 72000}}}),
    [](const auto& sound) { return std::string(sound.param.name); });

TEST(ClipSoundRate, AnotherMixingRateIsResampledToTheClips) {
  testing::DecodedClip clip;
  const auto sound = Recorded({{0, 44100}}, 44100, clip);
  ASSERT_EQ(clip.rate_hz, kClipRate);
  std::vector<std::int16_t> left;
  for (std::size_t i = 0; i < sound.size(); i += 2) left.push_back(sound[i]);
  const auto second = std::span(left).subspan(kClipRate / 10, kClipRate * 8 / 10);
  EXPECT_NEAR(testing::ZeroCrossingsPerSecond(second, kClipRate), 882, 5) << "441 Hz still";
  const auto after = std::span(left).subspan(kClipRate * 11 / 10, kClipRate / 2);
  EXPECT_EQ(testing::Peak(after), 0) << "a second long, then silence";
}

}  // namespace
}  // namespace vesk
