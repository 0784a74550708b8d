// The issue's six modules in libopenmpt, the mixer the reader plays them with:
// each loads as a four-channel module and plays once through to its end in one
// to three minutes, never falling silent on the way.
#include <gtest/gtest.h>

#include <libopenmpt/libopenmpt.hpp>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/issue_modules.h"

namespace vesk {
namespace {

using testing::kSilenceWindowSeconds;
constexpr int kRateHz = 48000;

class IssueModuleInOpenmpt : public ::testing::TestWithParam<const char*> {};

TEST_P(IssueModuleInOpenmpt, PlaysToItsEndInOneToThreeMinutesWithoutFallingSilent) {
  std::ifstream in(testing::IssueModulePath(GetParam()), std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  ASSERT_FALSE(bytes.empty());
  openmpt::module module(bytes);
  EXPECT_EQ(module.get_num_channels(), 4);
  EXPECT_EQ(module.get_num_samples(), 31);

  // Whole windows only: the song's last notes may ring out more quietly.
  std::vector<std::int16_t> window(std::size_t(kRateHz) * 2 * kSilenceWindowSeconds);
  std::size_t frames_played = 0;
  for (;;) {
    const std::size_t frames = module.read_interleaved_stereo(kRateHz, window.size() / 2, window.data());
    frames_played += frames;
    if (frames < window.size() / 2) break;
    EXPECT_GT(testing::Rms(window), testing::kSilentRms)
        << GetParam() << " at " << (frames_played - frames) / kRateHz << " s";
  }
  const double seconds = double(frames_played) / kRateHz;
  EXPECT_GE(seconds, 60.0);
  EXPECT_LE(seconds, 180.0);
}

INSTANTIATE_TEST_SUITE_P(Issue, IssueModuleInOpenmpt, ::testing::ValuesIn(testing::kIssueModules),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string("m") + p.param; });

}  // namespace
}  // namespace vesk
