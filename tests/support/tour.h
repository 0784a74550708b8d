// A key script that tours the whole magazine from the main menu: every section,
// an article of each list, a picture scrolled and saved as ANSI, an article saved
// as text, a font chosen, a track chosen and stopped, then Esc to the end. On an
// issue with fewer articles the same keys simply do less. The tour is a list of
// steps, each ending on a screen of its own, so a test can take a mark there.
#pragma once

#include <array>
#include <filesystem>
#include <string>

namespace vesk::testing {

struct TourStep {
  const char* screen;  // where the step's keys end
  const char* keys;
};

inline constexpr std::array<TourStep, 16> kTourSteps = {{
    {"main menu", ""},
    {"editorial", "Enter "},
    // the editorial scrolled and saved as tour.txt; then the articles list
    {"articles", "PgDn Down Up PgUp \"e\" C-y \"tour.txt\" Enter Esc Down Enter "},
    {"first article", "Enter "},
    // the second article, then the feature
    {"feature", "PgDn Esc Down Enter End Esc Esc Down Enter "},
    {"ansi art", "PgDn Esc Down Enter "},
    {"first picture", "Enter "},
    // the picture held scrolling, saved as tour.ans; then the tutors list
    {"tutors", "hold:Down:30 hold:PgDn:2 hold:Up:3 hold:E:1 C-y \"tour.ans\" Enter hold:Esc:1 Esc Down Enter "},
    {"second tutor", "Down Enter "},
    {"from the past", "PgDn Esc Esc Down Enter "},
    {"about", "Esc Down Enter "},
    {"fonts", "Esc Down Enter "},
    // font 2, then the VGA's own set
    {"fonts after two choices", "Down Enter End Up Enter "},
    {"music", "Esc Down Enter "},
    // the second track, then Stop
    {"music after two choices", "Down Enter Down Down Down Down Enter "},
    {"the end", "Esc Esc"},
}};

// The tour's keys; with `marks`, a dump of the screen into marks/NN.bin after
// each step (NN its number in kTourSteps).
inline std::string TourKeys(const std::filesystem::path& marks = {}) {
  std::string keys;
  for (std::size_t n = 0; n < kTourSteps.size(); ++n) {
    keys += kTourSteps[n].keys;
    if (!marks.empty() && n + 1 < kTourSteps.size()) {
      keys += " dump:" + (marks / (std::to_string(n) + ".bin")).string() + " ";
    }
  }
  return keys;
}

}  // namespace vesk::testing
