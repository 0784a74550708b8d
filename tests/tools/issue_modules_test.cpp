// The six modules the build writes for the issue: valid "M.K." modules that
// libxmp loads and plays for one to three minutes, never falling silent, and
// written again byte for byte from their scores; the five of the music menu
// titled as it names them.
#include <gtest/gtest.h>
#include <xmp.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/file_contents.h"
#include "tests/support/issue_modules.h"
#include "tools/modgen/mod_writer.h"
#include "tools/modgen/score.h"
#include "ui/sections/music_menu.h"

namespace {

using vesk::testing::kSilenceWindowSeconds;
using vesk::testing::kSilentRms;
// Used both to start the player and to size the window; the two must agree or a window would not
// last kSilenceWindowSeconds.
constexpr int kRateHz = 44100;

// The module's bytes, unsigned, as WriteMod gives them.
std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  const std::string contents = vesk::testing::FileContents(path);
  return {contents.begin(), contents.end()};
}

// Module words are stored high byte first: 01h ACh is 428. The caller must make sure that at + 1
// is inside the data.
int Word(const std::vector<std::uint8_t>& b, std::size_t at) { return b[at] << 8 | b[at + 1]; }

// The parameter is a module's name, from which the tests get both the built module's path and its
// .score file.
class IssueModule : public testing::TestWithParam<const char*> {};

TEST_P(IssueModule, HeaderIsAValidFourChannelModule) {
  const auto bytes = ReadBytes(vesk::testing::IssueModulePath(GetParam()));
  // The header is 20 bytes of title, 31 samples of 30 bytes, the length, one more byte, 128 order
  // entries and the 4-byte tag. The check is fatal because the reads below rely on it.
  ASSERT_GT(bytes.size(), 1084u);
  EXPECT_EQ(std::string(bytes.begin() + 1080, bytes.begin() + 1084), "M.K.");
  const int positions = bytes[950];
  ASSERT_GE(positions, 1);
  ASSERT_LE(positions, 128);
  int patterns = 0;
  // The format stores no pattern count; it is the highest order entry plus one, over all 128
  // entries.
  for (int i = 0; i < 128; ++i) patterns = std::max(patterns, bytes[952 + i] + 1);
  std::size_t sample_bytes = 0;
  for (int k = 0; k < 31; ++k) {
    const std::size_t at = 20 + 30 * std::size_t(k);
    const int length = Word(bytes, at + 22), loop_start = Word(bytes, at + 26), loop_length = Word(bytes, at + 28);
    EXPECT_LE(bytes[at + 25], 64) << "volume of sample " << k + 1;
    // Lengths and loops count words of 2 bytes, and a loop length of 1 marks a sample that does
    // not loop.
    if (loop_length > 1) {
      EXPECT_LE(loop_start + loop_length, length) << "loop of sample " << k + 1;
    }
    sample_bytes += 2u * std::size_t(length);
  }
  // An exact match, so neither a cut sample nor stray bytes at the end get through.
  EXPECT_EQ(bytes.size(), 1084 + 1024u * std::size_t(patterns) + sample_bytes);
}

TEST_P(IssueModule, ScoreWritesTheSameBytesAgain) {
  const std::string text = vesk::testing::FileContents(std::string(VESK_SCORE_DIR) + "/" + GetParam() + ".score");
  vesk::modgen::Song song;
  std::string error;
  ASSERT_TRUE(vesk::modgen::ParseScore(text, song, error)) << error;
  EXPECT_EQ(vesk::modgen::WriteMod(song, error), ReadBytes(vesk::testing::IssueModulePath(GetParam())));
}

TEST_P(IssueModule, PlaysInLibxmpForOneToThreeMinutesWithoutFallingSilent) {
  // The context is freed on every way out, including the fatal checks below.
  const std::unique_ptr<std::remove_pointer_t<xmp_context>, decltype(&xmp_free_context)> context(
      xmp_create_context(), xmp_free_context);
  ASSERT_EQ(xmp_load_module(context.get(), vesk::testing::IssueModulePath(GetParam()).c_str()), 0);
  xmp_module_info info;
  xmp_get_module_info(context.get(), &info);
  EXPECT_EQ(info.mod->chn, 4);
  EXPECT_EQ(info.mod->ins, 31);
  // Format 0 gives signed 16-bit stereo, hence two values per frame in the window.
  ASSERT_EQ(xmp_start_player(context.get(), kRateHz, 0), 0);

  std::vector<std::int16_t> window(std::size_t(kRateHz) * 2 * kSilenceWindowSeconds);
  int seconds = 0;
  // The size is in bytes, twice the number of values. The final 1 ends playback after one pass;
  // with 0 a module that loops would never end.
  while (xmp_play_buffer(context.get(), window.data(), int(window.size() * 2), 1) == 0) {
    EXPECT_GT(vesk::testing::Rms(window), kSilentRms) << GetParam() << " at " << seconds << " s";
    seconds += kSilenceWindowSeconds;
  }
  xmp_end_player(context.get());
  xmp_release_module(context.get());
  EXPECT_GE(seconds, 60);
  // Time is counted in whole windows, so a module that ends inside one can measure up to a window
  // too long.
  EXPECT_LE(seconds, 180 + kSilenceWindowSeconds);
}

// The music menu's names are the magazine's own; each module's title (its
// first 20 bytes) is the name the menu shows it under, without the blanks.
TEST(IssueModules, EachTitleIsTheMusicMenusName) {
  for (const vesk::Track& track : vesk::kTracks) {
    const auto bytes = ReadBytes(std::string(VESK_MODULE_DIR) + "/" + std::string(track.file));
    ASSERT_GE(bytes.size(), 20u) << track.file;
    const std::string title(bytes.begin(), std::find(bytes.begin(), bytes.begin() + 20, 0));
    std::string_view name = track.label;
    name.remove_prefix(name.find_first_not_of(' '));
    name.remove_suffix(name.size() - name.find_last_not_of(' ') - 1);
    EXPECT_EQ(title, name) << track.file;
  }
}

// Puts the module's name, after an m, into the test's name in place of an index.
INSTANTIATE_TEST_SUITE_P(Issue, IssueModule, testing::ValuesIn(vesk::testing::kIssueModules),
                         [](const testing::TestParamInfo<const char*>& p) { return std::string("m") + p.param; });

}  // namespace
