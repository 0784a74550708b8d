/*
 * Makes picture sequences for the encoder tests by running the program's own fades and transitions
 * on a machine whose attached frontend records a picture at each wait, and by drawing a scrolling
 * article page straight into text memory. It also prices the step from one picture to the next as
 * glyphs and colour changes alone, which gives a floor to hold the encoder's output against.
 */
#include "tests/terminal/terminal_frames.h"

#include <algorithm>

#include "assets/screens.h"
#include "platform/cp437.h"
#include "platform/os/folder_machine.h"
#include "screen/display.h"
#include "screen/transitions.h"

namespace vesk::testing {
namespace {

// Presents each frame of the program's waits, as the terminal frontend does.
class RecordingFrontend : public Frontend {
 public:
  explicit RecordingFrontend(ColourMode mode) : mode_(mode) {}
  void Sync(Machine&) override {}
  // The picture is taken before the machine advances, so it is the one that stands during the
  // wait. What is drawn after the last wait is not recorded here, so callers add the end state
  // themselves.
  void Wait(Machine& machine, Nanos until, bool) override {
    frames.push_back(PictureOf(machine.Frame(), mode_));
    machine.AdvanceTo(until);
  }
  FrameSequence frames;

 private:
  ColourMode mode_;
};

// The image on a machine whose cursor is hidden, as the magazine hides it.
void ShowImage(Machine& machine, std::span<const std::uint8_t> image) {
  machine.SetCursorShape({0x20, 0});
  std::ranges::copy(image, machine.TextBuffer().begin());
}

}  // namespace

FrameSequence FadeInFrames(ColourMode mode) {
  FolderMachine machine(".");
  RecordingFrontend recorder(mode);
  machine.Attach(recorder);
  Display display(machine);
  display.SavePalette();
  // Blacked only after the save, which must still find the real colours, and before the image is
  // put in.
  display.BlackPalette();
  ShowImage(machine, ScreenImage(BuiltinScreen::Intro));
  display.FadeIn();
  recorder.frames.push_back(PictureOf(machine.Frame(), mode));
  return recorder.frames;
}

FrameSequence TransitionFrames(ColourMode mode, std::uint8_t effect) {
  FolderMachine machine(".");
  RecordingFrontend recorder(mode);
  machine.Attach(recorder);
  ShowImage(machine, ScreenImage(BuiltinScreen::Intro));
  ScreenBytes menu{};
  std::ranges::copy(ScreenImage(BuiltinScreen::MainMenu), menu.begin());
  // The starting screen, the base that the first step is measured from.
  recorder.frames.push_back(PictureOf(machine.Frame(), mode));
  Transitions(machine).PlayTransition(menu, effect);
  recorder.frames.push_back(PictureOf(machine.Frame(), mode));
  return recorder.frames;
}

FrameSequence ArticleScrollFrames(ColourMode mode) {
  constexpr int kTop = 6, kBottom = 22, kSteps = 40;
  const std::vector<std::string> words = {"the", "scene", "was", "never", "quiet:", "boards", "rang", "all",
                                          "night", "and", "every", "disk", "carried", "news", "of", "demos"};
  FolderMachine machine(".");
  ShowImage(machine, ScreenImage(BuiltinScreen::ArticleHeader));
  auto line = [&](int n) {
    std::string text;
    for (int w = 0; text.size() < 70; ++w) text += words[(n * 7 + w * 3) % words.size()] + " ";
    return text.substr(0, 72);
  };
  auto draw_page = [&](int first_line) {
    for (int row = kTop; row <= kBottom; ++row) {
      const std::string text = line(first_line + row - kTop);
      for (int column = 0; column < kColumns; ++column) {
        // Rows count from 1 here: row 6 starts at byte 5 * kRowBytes.
        const int at = (row - 1) * kRowBytes + column * 2;
        machine.TextBuffer()[at] = static_cast<std::uint8_t>(column < 4 || column - 4 >= static_cast<int>(text.size())
                                                                 ? ' '
                                                                 : text[column - 4]);
        // The bright attribute stays on the top row while the text moves, so a scroll alone does
        // not give the next frame.
        machine.TextBuffer()[at + 1] = row == kTop ? 0x0F : 0x07;
      }
    }
  };
  FrameSequence frames;
  for (int step = 0; step <= kSteps; ++step) {
    draw_page(step);
    frames.push_back(PictureOf(machine.Frame(), mode));
  }
  return frames;
}

// Both pictures must have equally many cells. The colours start unknown, so the first one needed
// is paid for.
std::size_t LeastDiffBytes(const TermPicture& from, const TermPicture& to, ColourMode mode) {
  std::size_t bytes = 0;
  TermColour fg = kUnknownColour, bg = kUnknownColour;
  std::string glyph;
  for (std::size_t i = 0; i < to.cells.size(); ++i) {
    const TermCell& cell = to.cells[i];
    if (LooksLike(from.cells[i], cell)) continue;
    std::string parameters;
    // A blank leaves the foreground as it was, so a later glyph in that colour costs nothing more.
    if (!ShowsOnlyBackground(cell.glyph) && cell.fg != fg) {
      parameters = SgrParameter(cell.fg, mode, false);
      fg = cell.fg;
    }
    if (!ShowsOnlyForeground(cell.glyph) && cell.bg != bg) {
      if (!parameters.empty()) parameters += ';';
      parameters += SgrParameter(cell.bg, mode, true);
      bg = cell.bg;
    }
    // Parameters 93;44 are 5 characters, so the sequence takes 8 bytes.
    if (!parameters.empty()) bytes += parameters.size() + 3;  // ESC [ ... m
    glyph.clear();
    AppendUtf8(glyph, cell.glyph);
    bytes += glyph.size();
  }
  return bytes;
}

}  // namespace vesk::testing
