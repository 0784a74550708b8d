// A key script that tours the whole magazine from the main menu: every section,
// an article of each list, a picture scrolled and saved as ANSI, an article saved
// as text, a font chosen, a track chosen and stopped, then Esc to the end. On an
// issue with fewer articles the same keys simply do less. The tour is a list of
// steps, each ending on a screen of its own, so a test can take a mark there.
#pragma once

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "format/sections.h"
#include "tests/support/main_menu_items.h"

namespace vesk::testing {

struct TourStep {
  std::string screen;  // where the step's keys end
  std::string keys;    // typed first: what the step does on the screen before, and how it leaves it
  std::optional<MainMenuAction> opens = std::nullopt;  // then this main-menu item, from the one the bar stands on
};

// The tour's steps; a section that none of them opens is opened after them, before the end.
inline const std::vector<TourStep>& TourSteps() {
  static const std::vector<TourStep> steps = [] {
    std::vector<TourStep> tour = {
        {"main menu", ""},
        {"editorial", "", SectionId::Editorial},
        // the editorial scrolled and saved as tour.txt; then the articles list
        {"articles", "PgDn Down Up PgUp \"e\" C-y \"tour.txt\" Enter Esc ", SectionId::Articles},
        {"first article", "Enter "},
        // the second article, then the feature
        {"feature", "PgDn Esc Down Enter End Esc Esc ", SectionId::Feature},
        {"ansi art", "PgDn Esc ", SectionId::AnsiArt},
        {"first picture", "Enter "},
        // the picture held scrolling, saved as tour.ans; then the tutors list
        {"tutors", "hold:Down:30 hold:PgDn:2 hold:Up:3 hold:E:1 C-y \"tour.ans\" Enter hold:Esc:1 Esc ",
         SectionId::Tutors},
        {"second tutor", "Down Enter "},
        {"from the past", "PgDn Esc Esc ", SectionId::FromThePast},
        {"about", "Esc ", SectionId::About},
        {"fonts", "Esc ", &MainMenu::OpenFontsMenu},
        // font 2, then the VGA's own set
        {"fonts after two choices", "Down Enter End Up Enter "},
        {"music", "Esc ", &MainMenu::OpenMusicMenu},
        // the second track, then Stop
        {"music after two choices", "Down Enter Down Down Down Down Enter "},
    };
    for (const Section& section : kSections) {
      const auto opens_it = [&](const TourStep& step) { return step.opens == MainMenuAction(section.id); };
      if (std::ranges::none_of(tour, opens_it)) tour.push_back({std::string(section.name), "Esc ", section.id});
    }
    tour.push_back({"the end", "Esc Esc"});
    return tour;
  }();
  return steps;
}

// The tour's keys; with `marks`, a dump of the screen into marks/NN.bin after
// each step (NN its number in TourSteps()); with `pause_ms`, that long on each
// step's screen, as a reader who looks at it.
inline std::string TourKeys(const std::filesystem::path& marks = {}, int pause_ms = 0) {
  const std::vector<TourStep>& steps = TourSteps();
  std::string keys;
  int bar_on = 1;
  for (std::size_t n = 0; n < steps.size(); ++n) {
    keys += steps[n].keys;
    if (steps[n].opens) {
      const int item = MainMenuItemOf(*steps[n].opens);
      keys += MainMenuMoves(bar_on, item) + "Enter ";
      bar_on = item;
    }
    if (!marks.empty() && n + 1 < steps.size()) {
      keys += " dump:" + (marks / (std::to_string(n) + ".bin")).string() + " ";
    }
    if (pause_ms > 0 && n + 1 < steps.size()) keys += " wait:" + std::to_string(pause_ms) + " ";
  }
  return keys;
}

}  // namespace vesk::testing
