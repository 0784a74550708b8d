// The screen encoder: replayed through a real emulator (libvterm) it gives the
// screen buffer's characters and colours at every frame; it writes only what
// changed, with cheap cursor moves, close to the least a diff could write.
#include <gtest/gtest.h>

#include <algorithm>

#include "assets/screens.h"
#include "magazine/magazine.h"
#include "frontends/headless/headless.h"
#include "frontends/terminal/screen_encoder.h"
#include "music/silent_kit.h"
#include "tests/support/issue_writer.h"
#include "platform/os/folder_machine.h"
#include "screen/transitions.h"
#include "tests/support/magazine_run.h"
#include "tests/support/manual_frontend.h"
#include "tests/terminal/terminal_frames.h"
#include "tests/terminal/vterm_screen.h"

namespace vesk {
namespace {

using testing::VtermScreen;

// Each frame goes through the encoder into the emulator, which must then show
// that frame, its cursor included.
class EmulatorReplay {
 public:
  EmulatorReplay(ColourMode mode, Placement place) : mode_(mode), place_(place), encoder_(mode), vt_(place.rows, place.columns) {}

  void Present(const Machine& machine) {
    const FrameView frame = machine.Frame();
    std::string bytes;
    encoder_.Encode(PictureOf(frame, mode_), place_, bytes);
    vt_.Feed(bytes);
    ++frames;
    if (testing::CountWrongCells(vt_, frame, place_, mode_) != 0) ++wrong_frames;
    const bool cursor_shown = !frame.cursor_lines.Hidden() && frame.cursor_row >= place_.FirstShown() &&
                              frame.cursor_row < place_.EndShown();
    const bool cursor_right = !cursor_shown ? !vt_.CursorVisible()
                                  : vt_.CursorVisible() && vt_.CursorRow() == place_.top + frame.cursor_row &&
                                        vt_.CursorColumn() == place_.left + frame.cursor_column;
    if (!cursor_right) ++wrong_cursors;
  }

  int frames = 0, wrong_frames = 0, wrong_cursors = 0;

 private:
  ColourMode mode_;
  Placement place_;
  ScreenEncoder encoder_;
  VtermScreen vt_;
};

class ReplayingFrontend : public HeadlessFrontend {
 public:
  ReplayingFrontend(const std::string& keys, ColourMode mode, Placement place)
      : HeadlessFrontend(ParseKeyScript(keys).tokens, false, nullptr, nullptr), replay(mode, place) {}
  void Wait(Machine& machine, Nanos until, bool for_key) override {
    replay.Present(machine);
    HeadlessFrontend::Wait(machine, until, for_key);
  }
  EmulatorReplay replay;
};

class ReplayingManualFrontend : public testing::ManualFrontend {
 public:
  ReplayingManualFrontend(ColourMode mode, Placement place) : replay(mode, place) {}
  void Wait(Machine& machine, Nanos until, bool for_key) override {
    replay.Present(machine);
    ManualFrontend::Wait(machine, until, for_key);
  }
  EmulatorReplay replay;
};

// A browsing run: the intro, the main menu, the articles list, an article read
// down and up, a picture, the fonts menu, and back out through the transitions
// to the closing banner.
TEST(ScreenEncoder, AnEmulatorFedEveryFrameOfABrowsingRunShowsTheScreenBuffer) {
  struct Setting {
    ColourMode mode;
    Placement place;
  };
  const std::vector<Setting> settings = {
      {ColourMode::TrueColour, {}},
      {ColourMode::Palette256, {}},
      {ColourMode::Palette16, {2, 10, 30, 100}},  // a larger terminal: the screen centred
      {ColourMode::TrueColour, {0, 0, 24, 80}},   // one row short: the last row not shown
      {ColourMode::TrueColour, {-1, 10, 24, 100}},  // or the first, beside margins
  };
  std::vector<std::string> long_text;
  for (int i = 0; i < 60; ++i) long_text.push_back("line " + std::to_string(i) + " of a long article");
  const auto dir = testing::FreshDirectory("issue");
  testing::WriteIssue(dir, {testing::FixtureArticle::FromText("Hello", "Editor", "News", "EDIT", {"Hello."}),
                            testing::FixtureArticle::FromText("Long", "Ann", "News", "ART", long_text),
                            testing::FixtureArticle::FromText("Art", "Bo", "Ansi", "ANS", {"\xdb\xb1 ab"}, 0x9E)});
  const std::string keys =
      "Down Enter Enter Down Down PgDn PgDn Up PgUp Esc Esc "  // an article read down and up
      "Down Down Enter Enter hold:Down:20 Esc Esc "            // a picture, held Down scrolling it
      "Down Down Down Down Enter Down Enter Esc Esc";          // the fonts menu: a font, then the end
  for (const Setting& s : settings) {
    FolderMachine machine(dir);
    ReplayingFrontend frontend(keys, s.mode, s.place);
    machine.Attach(frontend);
    SilentKit kit;
    Magazine magazine(machine, kit);
    EXPECT_EQ(magazine.Run(""), 0) << "the run ends through the main menu's Esc";
    EXPECT_GT(frontend.replay.frames, 600) << "fades, transitions, the bar, the views";
    EXPECT_EQ(frontend.replay.wrong_frames, 0) << static_cast<int>(s.mode);
    EXPECT_EQ(frontend.replay.wrong_cursors, 0) << static_cast<int>(s.mode);
  }
}

// Every animated transition, as scrolls and shifts within rows are what the
// encoder uses for them, in a terminal of our size, a larger one and one row short.
TEST(ScreenEncoder, AnEmulatorFedEveryTransitionShowsTheScreenBuffer) {
  ScreenBytes menu{};
  std::ranges::copy(ScreenImage(BuiltinScreen::MainMenu), menu.begin());
  for (int effect = 0; effect < 32; ++effect) {
    if (Transitions::StepCount(static_cast<std::uint8_t>(effect)) == 0) continue;
    for (const Placement place : {Placement{}, Placement{2, 10, 30, 100}, Placement{0, 0, 24, 80}, Placement{-1, 0, 24, 80}}) {
      FolderMachine machine(".");
      ReplayingManualFrontend frontend(ColourMode::TrueColour, place);
      machine.Attach(frontend);
      machine.SetCursorShape({0x20, 0});
      std::ranges::copy(ScreenImage(BuiltinScreen::Intro), machine.TextBuffer().begin());
      frontend.replay.Present(machine);
      Transitions(machine).PlayTransition(menu, static_cast<std::uint8_t>(effect));
      frontend.replay.Present(machine);
      EXPECT_EQ(frontend.replay.wrong_frames, 0) << "effect " << effect << " at column " << place.left;
    }
  }
}

// A blank screen in attribute 7 with one character at its end, so that the
// encoder's pen holds light grey on black; the cursor hidden.
void PrepareBlankScreen(Machine& machine) {
  machine.SetCursorShape({0x20, 0});
  machine.TextBuffer()[kScreenBytes - 2] = 'x';
}

TEST(ScreenEncoder, WritesNothingWhenNothingChanged) {
  FolderMachine machine(".");
  PrepareBlankScreen(machine);
  ScreenEncoder encoder(ColourMode::TrueColour);
  std::string bytes;
  encoder.Encode(PictureOf(machine.Frame(), ColourMode::TrueColour), {}, bytes);
  EXPECT_NE(bytes, "");
  bytes.clear();
  encoder.Encode(PictureOf(machine.Frame(), ColourMode::TrueColour), {}, bytes);
  EXPECT_EQ(bytes, "");
}

TEST(ScreenEncoder, WritesOnlyTheCellsThatChangedWithCheapMoves) {
  struct Change {
    int row, column;
    char ch;
    std::uint8_t attr;
  };
  struct Case {
    const char* what;
    std::vector<Change> changes;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"one cell: a move and the glyph, the colours as they are", {{3, 10, 'A', 0x07}}, "\x1b[4;11HA"},
      {"a gap of one unchanged cell is written again", {{3, 10, 'A', 0x07}, {3, 12, 'B', 0x07}}, "\x1b[4;11HA B"},
      {"the cell below: line feed and backspace", {{3, 10, 'A', 0x07}, {4, 10, 'B', 0x07}}, "\x1b[4;11HA\n\bB"},
      {"a new colour is set once for a run", {{3, 10, 'A', 0x1E}, {3, 11, 'B', 0x1E}}, "\x1b[4;11H\x1b[93;44mAB"},
      {"a blank needs only its background", {{5, 0, ' ', 0x4F}}, "\x1b[6H\x1b[41m "},
  };
  for (const Case& c : cases) {
    FolderMachine m(".");
    PrepareBlankScreen(m);
    ScreenEncoder e(ColourMode::Palette16);
    std::string bytes;
    e.Encode(PictureOf(m.Frame(), ColourMode::Palette16), {}, bytes);
    for (const Change& change : c.changes) {
      m.TextBuffer()[change.row * kRowBytes + change.column * 2] = static_cast<std::uint8_t>(change.ch);
      m.TextBuffer()[change.row * kRowBytes + change.column * 2 + 1] = change.attr;
    }
    bytes.clear();
    e.Encode(PictureOf(m.Frame(), ColourMode::Palette16), {}, bytes);
    EXPECT_EQ(bytes, c.bytes) << c.what;
  }
}

// In a terminal one row short, the row it does not show is never written (the
// terminal would put it over the edge row) and the cursor standing there is hidden.
TEST(ScreenEncoder, ARowTheTerminalDoesNotShowIsNotWrittenAndHidesTheCursor) {
  for (const int hidden_row : {0, kRows - 1}) {
    const Placement place{hidden_row == 0 ? -1 : 0, 0, kRows - 1, kColumns};
    FolderMachine machine(".");
    machine.TextBuffer()[hidden_row * kRowBytes] = 'x';
    machine.SetCursorPosition({5, hidden_row});
    ScreenEncoder encoder(ColourMode::TrueColour);
    VtermScreen vt(place.rows, place.columns);
    std::string bytes;
    encoder.Encode(PictureOf(machine.Frame(), ColourMode::TrueColour), place, bytes);
    vt.Feed(bytes);
    EXPECT_EQ(testing::CountWrongCells(vt, machine.Frame(), place, ColourMode::TrueColour), 0) << hidden_row;
    EXPECT_FALSE(vt.CursorVisible()) << hidden_row;
    machine.SetCursorPosition({5, 12});
    bytes.clear();
    encoder.Encode(PictureOf(machine.Frame(), ColourMode::TrueColour), place, bytes);
    vt.Feed(bytes);
    EXPECT_TRUE(vt.CursorVisible() && vt.CursorRow() == place.top + 12) << hidden_row;
  }
}

// The bytes of whole animations against the least any diff could write (the
// changed cells' glyphs and colour changes, cursor moves free): within 1.3 times
// in 24-bit and 256 colours; scrolls and shifts bring many well below it. (In 16
// colours the colour sequences are so short that for a wipe, one column of
// scattered cells a frame, the cursor moves weigh more; bench/terminal_bench
// reports every form.)
TEST(ScreenEncoder, WritesCloseToTheLeastADiffCouldWrite) {
  for (const ColourMode mode : {ColourMode::TrueColour, ColourMode::Palette256}) {
    const std::vector<std::pair<const char*, testing::FrameSequence>> animations = {
        {"fade", testing::FadeInFrames(mode)},
        {"scroll transition", testing::TransitionFrames(mode, 0)},
        {"slide transition", testing::TransitionFrames(mode, 4)},
        {"wipe transition", testing::TransitionFrames(mode, 13)},
        {"vertical scroll transition", testing::TransitionFrames(mode, 2)},
        {"article scroll", testing::ArticleScrollFrames(mode)},
    };
    for (const auto& [name, frames] : animations) {
      ScreenEncoder encoder(mode);
      std::string bytes;
      encoder.Encode(frames.front(), {}, bytes);
      std::size_t written = 0, least = 0;
      for (std::size_t i = 1; i < frames.size(); ++i) {
        bytes.clear();
        encoder.Encode(frames[i], {}, bytes);
        written += bytes.size();
        least += testing::LeastDiffBytes(frames[i - 1], frames[i], mode);
      }
      EXPECT_GT(frames.size(), 25u) << name;
      EXPECT_LE(static_cast<double>(written), 1.3 * static_cast<double>(least))
          << name << " in mode " << static_cast<int>(mode) << ": " << written << " bytes, the least " << least;
    }
  }
}

}  // namespace
}  // namespace vesk
