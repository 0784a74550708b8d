// Screen transitions: every effect's end picture and length in retraces, the
// pictures after single steps, the effects without animation, the random choices
// and CopyRect's reading of a rectangle that overlaps its target.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "screen/transitions.h"
#include "tests/support/manual_frontend.h"
#include "tests/support/screen_cells.h"

namespace vesk {
namespace {

// Records the screen at every retrace wait: the picture after each step.
struct StepFrontend : testing::ManualFrontend {
  void Wait(Machine& machine, Nanos until, bool for_key) override {
    steps.push_back(machine.Screen());
    testing::ManualFrontend::Wait(machine, until, for_key);
  }
  std::vector<ScreenBytes> steps;
};

struct Cell {
  std::uint8_t ch, attr;
  friend bool operator==(const Cell&, const Cell&) = default;
};
Cell At(const ScreenBytes& s, int column, int row) {
  return {testing::CellChar(s, column, row), testing::CellAttr(s, column, row)};
}

// Letters for the old screen, digits for the new one: no cell is the same in both.
ScreenBytes Pattern(bool letters) {
  ScreenBytes s{};
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const int o = (row - 1) * 160 + (column - 1) * 2;
      s[o] = static_cast<std::uint8_t>(letters ? 'a' + (column + row) % 26 : '0' + (column * row) % 10);
      s[o + 1] = static_cast<std::uint8_t>(letters ? row % 16 : 0x10 + column % 7 * 16 + row % 16);
    }
  }
  return s;
}
const ScreenBytes kOld = Pattern(true);
const ScreenBytes kNew = Pattern(false);

struct TransitionsTest : ::testing::Test {
  TransitionsTest() { machine.Attach(host); }
  void Show(const ScreenBytes& s) { std::ranges::copy(s, machine.TextBuffer().begin()); }
  // Plays `effect` from `from` to the new image: the picture after each step.
  const std::vector<ScreenBytes>& Play(std::uint8_t effect, const ScreenBytes& from = kOld) {
    Show(from);
    host.steps.clear();
    transitions.PlayTransition(kNew, effect);
    return host.steps;
  }
  StepFrontend host;
  Machine machine{"."};
  Transitions transitions{machine};
};

// Columns [first, last] of `s` against the same columns of `expected`, whole height.
void ExpectColumns(const ScreenBytes& s, int first, int last, const ScreenBytes& expected, int expected_first,
                   const char* what) {
  for (int row = 1; row <= 25; ++row) {
    for (int c = first; c <= last; ++c) {
      ASSERT_EQ(At(s, c, row), At(expected, expected_first + c - first, row)) << what << " column " << c << " row " << row;
    }
  }
}
void ExpectRows(const ScreenBytes& s, int first, int last, const ScreenBytes& expected, int expected_first,
                const char* what) {
  for (int r = first; r <= last; ++r) {
    for (int column = 1; column <= 80; ++column) {
      ASSERT_EQ(At(s, column, r), At(expected, column, expected_first + r - first)) << what << " row " << r;
    }
  }
}

TEST_F(TransitionsTest, EveryAnimatedEffectEndsOnTheNewImageAfterItsSteps) {
  struct Case {
    std::uint8_t effect;
    int steps;
  };
  const Case cases[] = {{0, 80},  {1, 80},  {2, 25},  {3, 25},  {4, 80},  {5, 80},  {6, 25},  {7, 25},
                        {8, 80},  {9, 80},  {10, 25}, {11, 25}, {12, 80}, {13, 80}, {14, 25}, {15, 25},
                        {16, 40}, {17, 40}, {20, 40}, {21, 40}, {24, 40}, {25, 40}, {28, 40}, {29, 40}};
  for (const ScreenBytes& old_screen : {kOld, ScreenBytes{}}) {
    for (const Case& c : cases) {
      const Nanos start = machine.Now();
      const auto& steps = Play(c.effect, old_screen);
      EXPECT_EQ(machine.Screen(), kNew) << "effect " << int(c.effect);
      EXPECT_EQ(static_cast<int>(steps.size()), c.steps) << "one retrace a step, effect " << int(c.effect);
      EXPECT_EQ(Transitions::StepCount(c.effect), c.steps);
      EXPECT_LE(machine.Now() - start, c.steps * kRetracePeriod) << "lasts its frames, effect " << int(c.effect);
      // Every step shows something new: no step is a mere wait.
      for (std::size_t i = 1; i < steps.size(); ++i) {
        EXPECT_NE(steps[i], steps[i - 1]) << "effect " << int(c.effect) << " step " << i + 1;
      }
    }
  }
  EXPECT_EQ(transitions.Random(), TransitionRandom()) << "fixed effects draw no random number";
}

TEST_F(TransitionsTest, EffectsWithoutAnimationChangeNothingAndWaitForNoRetrace) {
  std::vector<int> effects = {18, 19, 22, 23, 26, 27, 30, 31};
  for (int e = 37; e <= 255; ++e) effects.push_back(e);
  for (int e : effects) {
    Show(kOld);
    transitions.PlayTransition(kNew, static_cast<std::uint8_t>(e));
    EXPECT_EQ(machine.Screen(), kOld) << "effect " << e;
    EXPECT_EQ(Transitions::StepCount(static_cast<std::uint8_t>(e)), 0) << e;
  }
  EXPECT_TRUE(host.steps.empty());
  EXPECT_EQ(machine.Now(), 0);
  EXPECT_EQ(transitions.Random(), TransitionRandom());
}

TEST_F(TransitionsTest, SingleStepsShowTheirPicture) {
  {
    const ScreenBytes& s = Play(1).at(0);
    ExpectColumns(s, 1, 1, kNew, 80, "effect 1 step 1: the new column 80");
    ExpectColumns(s, 2, 80, kOld, 1, "effect 1 step 1: the old columns 1 to 79");
  }
  {
    const ScreenBytes& s = Play(4).at(0);
    ExpectColumns(s, 80, 80, kNew, 1, "effect 4 step 1: the new column 1");
    ExpectColumns(s, 1, 79, kOld, 1, "effect 4 step 1: unchanged");
  }
  {
    const ScreenBytes& s = Play(28).at(19);
    ExpectColumns(s, 1, 20, kNew, 1, "effect 28 step 20: new on the left");
    ExpectColumns(s, 21, 60, kOld, 21, "effect 28 step 20: old in the middle");
    ExpectColumns(s, 61, 80, kNew, 61, "effect 28 step 20: new on the right");
  }
  {
    const auto& steps = Play(3);
    const ScreenBytes& s = steps.at(0);
    ExpectRows(s, 1, 1, kNew, 25, "effect 3 step 1: the new row 25");
    ExpectRows(s, 2, 25, kOld, 1, "effect 3 step 1: the old rows 1 to 24, not smeared");
    const ScreenBytes& s2 = steps.at(1);
    ExpectRows(s2, 1, 1, kNew, 24, "effect 3 step 2: the new row 24");
    ExpectRows(s2, 2, 2, kNew, 25, "effect 3 step 2: the new row 25 moved down");
    ExpectRows(s2, 3, 25, kOld, 1, "effect 3 step 2");
  }
}

TEST_F(TransitionsTest, TheImageIsCopiedBeforeTheFirstStep) {
  // Given the screen itself as the image, the effect ends on the screen as it was
  // at the call, although its steps move the screen's columns about.
  Show(kOld);
  transitions.PlayTransition(machine.Screen(), 9);
  EXPECT_EQ(machine.Screen(), kOld);
}

// The random groups, as the magazine's table gives them.
constexpr std::uint8_t kGroups[4][8] = {{6, 7, 4, 5, 21, 20, 23, 22},
                                        {10, 11, 8, 9, 25, 24, 27, 26},
                                        {14, 15, 12, 13, 29, 28, 31, 30},
                                        {2, 3, 0, 1, 17, 16, 19, 18}};

TEST_F(TransitionsTest, RandomEffectsDrawOneNumberAGroupAndTwoForAny) {
  TransitionRandom shadow;
  std::set<int> chosen;
  for (int call = 0; call < 400; ++call) {
    const auto effect = static_cast<std::uint8_t>(32 + call % 5);
    int group = effect - 32;
    if (effect == 36) group = std::array{2, 0, 1, 3}[shadow.Next(4)];
    const std::uint8_t expected = kGroups[group][shadow.Next(8)];
    chosen.insert(expected);
    const auto& steps = Play(effect);
    ASSERT_EQ(transitions.Random(), shadow) << "call " << call << ", effect " << int(effect);
    ASSERT_EQ(static_cast<int>(steps.size()), Transitions::StepCount(expected)) << "call " << call;
    ASSERT_EQ(machine.Screen(), Transitions::StepCount(expected) ? kNew : kOld) << "call " << call;
  }
  EXPECT_EQ(chosen.size(), 32u) << "every effect of every group comes up";
}

TEST_F(TransitionsTest, EveryRunMakesTheSameRandomChoices) {
  Transitions other(machine);
  for (int i = 0; i < 20; ++i) {
    transitions.PlayTransition(kNew, 36);
    other.PlayTransition(kNew, 36);
  }
  EXPECT_EQ(transitions.Random(), other.Random());
  EXPECT_NE(transitions.Random(), TransitionRandom());
}

TEST_F(TransitionsTest, CopyRectReadsTheScreenAsItWasBeforeTheCall) {
  Show(kOld);
  auto screen = machine.TextBuffer();
  transitions.CopyRect(screen, screen, 1, 1, 79, 25, 2, 1);
  ExpectColumns(machine.Screen(), 2, 80, kOld, 1, "moved right by one");
  ExpectColumns(machine.Screen(), 1, 1, kOld, 1, "left alone");
  Show(kOld);
  transitions.CopyRect(screen, screen, 1, 2, 80, 25, 1, 1);
  ExpectRows(machine.Screen(), 1, 24, kOld, 2, "moved up by one");
  EXPECT_TRUE(host.steps.empty()) << "CopyRect waits for nothing";
}

TEST_F(TransitionsTest, CopyRectCopiesNothingForEmptyRangesAndNothingOffTheScreen) {
  Show(kOld);
  auto screen = machine.TextBuffer();
  transitions.CopyRect(kNew, screen, 5, 1, 4, 25, 1, 1);
  transitions.CopyRect(kNew, screen, 1, 7, 80, 6, 1, 1);
  transitions.CopyRect(kNew, screen, 1, 1, 80, 25, 1, 1 - 30);
  EXPECT_EQ(machine.Screen(), kOld);
  // Columns 75 to 80 of the last row, and nothing wrapped into another row.
  transitions.CopyRect(kNew, screen, 1, 1, 10, 3, 75, 25);
  ScreenBytes expected = kOld;
  for (int c = 75; c <= 80; ++c) {
    const int o = 24 * 160 + (c - 1) * 2;
    expected[o] = kNew[(c - 75) * 2];
    expected[o + 1] = kNew[(c - 75) * 2 + 1];
  }
  EXPECT_EQ(machine.Screen(), expected);
}

}  // namespace
}  // namespace vesk
