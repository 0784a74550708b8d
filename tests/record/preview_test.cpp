// vesk-pack preview's animations, read back: a picture's blink alternates at the
// VGA's rate (16 retraces shown, 16 hidden), its two pictures those of the blink's
// two phases as the PNG preview draws them; with iCE colours one still picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/record/clip_decoder.h"
#include "tests/tools/pack_folder.h"

namespace vesk {
namespace {

constexpr std::uint8_t kBlinkingYellowOnBlue = 0x9E;
constexpr std::uint8_t kWhiteOnBlue = 0x1F;

// Two rows: ten blinking characters, then plain ones; with `hidden`, the
// blinking ones as blanks, as their hidden phase shows them.
std::string Cells(bool hidden) {
  std::string row;
  for (int column = 0; column < kColumns; ++column) {
    const bool blinking = column < 10;
    row += blinking && hidden ? ' ' : "AB"[column % 2];
    row += static_cast<char>(blinking ? kBlinkingYellowOnBlue : kWhiteOnBlue);
  }
  return row + row;
}

struct AnimationCase {
  const char* extension;
  Nanos tick;  // the kind's grid of time
  friend void PrintTo(const AnimationCase& c, std::ostream* os) { *os << c.extension; }
};

class BlinkPreview : public ::testing::TestWithParam<AnimationCase> {};

TEST_P(BlinkPreview, AlternatesThePhasesAtTheBlinkRate) {
  const auto dir = testing::FreshDirectory("blink");
  pack::WriteText(dir / "blink.bin", Cells(false));
  pack::WriteText(dir / "hidden.bin", Cells(true));
  const auto animation = dir / (std::string("blink") + GetParam().extension);
  ASSERT_EQ(pack::Pack({"preview", (dir / "blink.bin").string(), "-o", animation.string()}).exit_code, 0);
  ASSERT_EQ(pack::Pack({"preview", (dir / "blink.bin").string(), "-o", (dir / "shown.png").string()}).exit_code, 0);
  ASSERT_EQ(pack::Pack({"preview", (dir / "hidden.bin").string(), "-o", (dir / "hidden.png").string()}).exit_code, 0);

  const auto clip = testing::DecodeClip(animation);
  ASSERT_EQ(clip.pictures.size(), 2u);
  EXPECT_TRUE(clip.pictures[0].image == testing::ReadPng(dir / "shown.png"));
  EXPECT_TRUE(clip.pictures[1].image == testing::ReadPng(dir / "hidden.png"));
  const Nanos phase = kBlinkFrames * kRetracePeriod;
  for (const auto& picture : clip.pictures) EXPECT_LE(std::abs(picture.lasting - phase), GetParam().tick);
  EXPECT_LE(std::abs(clip.pictures[0].lasting + clip.pictures[1].lasting - 2 * phase), GetParam().tick);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BlinkPreview,
                         ::testing::Values(AnimationCase{".apng", 1'000'000}, AnimationCase{".gif", 20'000'000}),
                         [](const auto& kind) { return std::string(kind.param.extension + 1); });

TEST(BlinkPreview, IceColoursGiveOneStillPicture) {
  const auto dir = testing::FreshDirectory("ice");
  pack::WriteText(dir / "blink.bin", Cells(false));
  ASSERT_EQ(pack::Pack({"preview", (dir / "blink.bin").string(), "-o", (dir / "ice.apng").string(), "--ice"}).exit_code, 0);
  ASSERT_EQ(pack::Pack({"preview", (dir / "blink.bin").string(), "-o", (dir / "ice.png").string(), "--ice"}).exit_code, 0);
  const auto clip = testing::DecodeClip(dir / "ice.apng");
  ASSERT_EQ(clip.pictures.size(), 1u);
  EXPECT_TRUE(clip.pictures[0].image == testing::ReadPng(dir / "ice.png"));
}

}  // namespace
}  // namespace vesk
