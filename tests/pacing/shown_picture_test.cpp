/*
 * Checks what a frontend is told to draw at the start of a wait or at a new retrace, and when it
 * must next wake for the picture's sake. Each case in the table sets up a screen once, then puts
 * its steps in order to one ShownPicture, which remembers between them what was shown and in which
 * frame. The answer is nothing, the whole picture, or only the rows that a cursor or blink phase
 * alters.
 */
#include "frontends/pacing/shown_picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/os/folder_machine.h"

namespace vesk {
namespace {

using Kind = PictureUpdate::Kind;
// A default update asks for no drawing.
constexpr PictureUpdate kNothing{};
constexpr PictureUpdate kWhole{Kind::Whole};
// The end row is exclusive, so the cursor's row 10 alone is Rows(10, 11).
constexpr PictureUpdate Rows(int first, int end) { return {Kind::PhaseRows, {first, end}}; }

enum class Ask { KeyWait, TimedWait, NewFrame };

// In frame `frame` the frontend asks; the picture answers `update` and wants
// waking next at retrace `wake` (none: not for the picture's sake).
struct Step {
  std::int64_t frame;
  Ask ask;
  PictureUpdate update;
  std::optional<std::int64_t> wake;
};

// The steps share one picture and one clock, so each answer depends on those before it and the
// frames must not go backwards.
struct Case {
  std::string name;
  std::optional<int> cursor_row;  // none: the cursor is off
  std::vector<int> blinking_rows;
  std::vector<Step> steps;
};

// A key wait gets the whole picture even when the frame has had one. A timed wait gets it only if
// the frame has had none; otherwise the drawing is put off to the next retrace. In the first case
// the key wait shows frame 3, so the timed wait there gets nothing and a wake at 4, where the
// whole picture goes up. A phase alone brings just its rows: with the cursor on row 10 and
// blinking on 3 and 20, frame 8 redraws row 10 and frame 16 rows 3 to 20.
const std::vector<Case> kCases = {
    {"the program drew after the picture was shown: the whole picture at the next retrace",
     {},
     {},
     {{3, Ask::KeyWait, kWhole, {}},
      {3, Ask::TimedWait, kNothing, 4},
      {3, Ask::NewFrame, kNothing, 4},
      {4, Ask::NewFrame, kWhole, {}},
      {5, Ask::NewFrame, kNothing, {}}}},
    {"a wait in a frame whose picture is not up yet shows it at once",
     {},
     {},
     {{3, Ask::KeyWait, kWhole, {}},
      {5, Ask::NewFrame, kNothing, {}},
      {5, Ask::TimedWait, kWhole, {}},
      {5, Ask::KeyWait, kWhole, {}}}},
    {"the drawing left to the next retrace goes before a phase's rows",
     10,
     {},
     {{5, Ask::KeyWait, kWhole, 8},
      {5, Ask::TimedWait, kNothing, 6},
      {7, Ask::TimedWait, kWhole, 8},
      {7, Ask::TimedWait, kNothing, 8},
      {8, Ask::NewFrame, kWhole, 16}}},
    {"a cursor phase change only: the cursor's row",
     10,
     {},
     {{5, Ask::KeyWait, kWhole, 8},
      {6, Ask::NewFrame, kNothing, 8},
      {8, Ask::NewFrame, Rows(10, 11), 16},
      {16, Ask::NewFrame, Rows(10, 11), 24}}},
    {"blink and cursor phases: the rows each alters",
     10,
     {3, 20},
     {{0, Ask::KeyWait, kWhole, 8}, {8, Ask::NewFrame, Rows(10, 11), 16}, {16, Ask::NewFrame, Rows(3, 21), 24}}},
    {"a blink phase change with the cursor off: the blinking row only",
     {},
     {3},
     {{2, Ask::KeyWait, kWhole, 16}, {9, Ask::NewFrame, kNothing, 16}, {16, Ask::NewFrame, Rows(3, 4), 32}}},
    {"new phases that alter nothing shown: nothing",
     {},
     {},
     {{0, Ask::KeyWait, kWhole, {}}, {20, Ask::NewFrame, kNothing, {}}, {45, Ask::NewFrame, kNothing, {}}}},
};

PictureUpdate AskOf(ShownPicture& picture, const Machine& machine, Ask ask) {
  switch (ask) {
    case Ask::KeyWait: return picture.WaitStarts(machine, true);
    case Ask::TimedWait: return picture.WaitStarts(machine, false);
    case Ask::NewFrame: return picture.AtFrame(machine);
  }
  // Each Ask returns from the switch; this is only for a value outside the enum.
  return {};
}

TEST(ShownPictureTest, PutsUpWhatChangedAndWakesOnlyWhenThePictureMayChange) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    FolderMachine machine(".");
    machine.SetCursorShape(c.cursor_row ? CursorShape{6, 7} : CursorShape{0x20, 0});
    // Without a cursor the row falls back to 0, which has no effect as the shape above hides it.
    machine.SetCursorPosition({0, c.cursor_row.value_or(0)});
    for (const int row : c.blinking_rows) machine.TextBuffer()[row * kRowBytes + 1] = 0x8F;
    // The text buffer is not written after this point, so whole pictures come from the kind of ask
    // and its frame, not from changed contents.
    ShownPicture picture;
    for (const Step& step : c.steps) {
      SCOPED_TRACE("frame " + std::to_string(step.frame));
      // Steps in the same frame ask for the same time again, so the clock stands still between
      // them.
      machine.AdvanceTo(step.frame * kRetracePeriod);
      EXPECT_EQ(AskOf(picture, machine, step.ask), step.update);
      const std::optional<Nanos> wake = step.wake ? std::optional(*step.wake * kRetracePeriod) : std::nullopt;
      // The wake is read after the ask because the ask may change it: in the first case it goes
      // from none to retrace 4 within frame 3.
      EXPECT_EQ(picture.NextWake(machine), wake);
    }
  }
}

}  // namespace
}  // namespace vesk
