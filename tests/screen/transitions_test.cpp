// Screen transitions: every effect's end picture and length in retraces, the
// pictures after single steps, the effects without animation, the random choices
// and CopyRect's reading of a rectangle that overlaps its target.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/os/folder_machine.h"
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
  FolderMachine machine{"."};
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

// A stretch of whole columns (or rows) after a step: columns `first` to `last`
// show those of the old screen or the new image from `from` on.
struct Stretch {
  int first, last;
  bool is_new;
  int from;
};
constexpr Stretch Old(int first, int last, int from) { return {first, last, false, from}; }
constexpr Stretch New(int first, int last, int from) { return {first, last, true, from}; }
enum class Along : std::uint8_t { Columns, Rows };

// The picture after one step of every effect, as stretches from the first
// column (row) to the last; in the two-sided effects q is 81 - p.
TEST_F(TransitionsTest, EachStepShowsItsStretchesOfTheOldScreenAndTheNewImage) {
  struct Case {
    std::uint8_t effect;
    int step;
    Along along;
    std::vector<Stretch> stretches;
  };
  using enum Along;
  const Case cases[] = {
      {0, 3, Columns, {Old(1, 77, 4), New(78, 80, 1)}},
      {1, 1, Columns, {New(1, 1, 80), Old(2, 80, 1)}},
      {1, 3, Columns, {New(1, 3, 78), Old(4, 80, 1)}},
      {2, 3, Rows, {Old(1, 22, 4), New(23, 25, 1)}},
      {3, 1, Rows, {New(1, 1, 25), Old(2, 25, 1)}},  // the old rows moved down, not smeared
      {3, 2, Rows, {New(1, 2, 24), Old(3, 25, 1)}},
      {3, 3, Rows, {New(1, 3, 23), Old(4, 25, 1)}},
      {4, 1, Columns, {Old(1, 79, 1), New(80, 80, 1)}},
      {4, 3, Columns, {Old(1, 77, 1), New(78, 80, 1)}},
      {5, 3, Columns, {New(1, 3, 78), Old(4, 80, 4)}},
      {6, 3, Rows, {Old(1, 22, 1), New(23, 25, 1)}},
      {7, 3, Rows, {New(1, 3, 23), Old(4, 25, 4)}},
      {8, 3, Columns, {Old(1, 77, 4), New(78, 80, 78)}},
      {9, 3, Columns, {New(1, 3, 1), Old(4, 80, 1)}},
      {10, 3, Rows, {Old(1, 22, 4), New(23, 25, 23)}},
      {11, 3, Rows, {New(1, 3, 1), Old(4, 25, 1)}},
      {12, 3, Columns, {Old(1, 77, 1), New(78, 80, 78)}},
      {13, 3, Columns, {New(1, 3, 1), Old(4, 80, 4)}},
      {14, 3, Rows, {Old(1, 22, 1), New(23, 25, 23)}},
      {15, 3, Rows, {New(1, 3, 1), Old(4, 25, 4)}},
      {16, 3, Columns, {Old(1, 37, 4), New(38, 40, 1), New(41, 43, 78), Old(44, 80, 41)}},
      {17, 3, Columns, {New(1, 3, 38), Old(4, 40, 1), Old(41, 77, 44), New(78, 80, 41)}},
      {20, 3, Columns, {Old(1, 37, 1), New(38, 40, 1), New(41, 43, 78), Old(44, 80, 44)}},
      {21, 3, Columns, {New(1, 3, 38), Old(4, 77, 4), New(78, 80, 41)}},
      {24, 3, Columns, {Old(1, 37, 4), New(38, 43, 38), Old(44, 80, 41)}},
      {25, 3, Columns, {New(1, 3, 1), Old(4, 40, 1), Old(41, 77, 44), New(78, 80, 78)}},
      {28, 3, Columns, {New(1, 3, 1), Old(4, 77, 4), New(78, 80, 78)}},
      {28, 20, Columns, {New(1, 20, 1), Old(21, 60, 21), New(61, 80, 61)}},
      {29, 3, Columns, {Old(1, 37, 1), New(38, 43, 38), Old(44, 80, 44)}},
  };
  for (const Case& c : cases) {
    const std::string what = "effect " + std::to_string(c.effect) + " step " + std::to_string(c.step);
    const ScreenBytes& s = Play(c.effect).at(static_cast<std::size_t>(c.step - 1));
    int next = 1;
    for (const Stretch& stretch : c.stretches) {
      ASSERT_EQ(stretch.first, next) << what << ": the stretches follow each other";
      next = stretch.last + 1;
      const ScreenBytes& from = stretch.is_new ? kNew : kOld;
      const auto expect = c.along == Rows ? ExpectRows : ExpectColumns;
      expect(s, stretch.first, stretch.last, from, stretch.from, what.c_str());
    }
    ASSERT_EQ(next, (c.along == Rows ? kRows : kColumns) + 1) << what << ": the stretches reach the last";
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
