// The main menu. State: the SavedScreen, the whole screen as it stood right after
// the last main-menu choice (the target of every section's return transition),
// and the main menu's last chosen item.
#pragma once

#include <cstdint>
#include <string_view>

#include "ui/sections/fonts_menu.h"
#include "ui/sections/music_menu.h"
#include "ui/sections/sections.h"

namespace vesk {

class MainMenu;

// A main-menu item: its label, the bar's colour on it, its row (at column 5), and
// what choosing it runs; the exit item runs nothing and ends the main menu.
struct MainMenuItem {
  std::string_view label;
  std::uint8_t highlight_attr;
  std::uint8_t row;
  void (MainMenu::*action)();
};

class MainMenu {
 public:
  MainMenu(Machine& machine, TextLayer& text, Display& display, Transitions& transitions, Menu& menu,
           const ArticleIndex& index, Viewer& viewer, FontsSection& fonts, MusicSection& music)
      : machine_(machine),
        text_(text),
        menu_(menu),
        fonts_(fonts),
        music_(music),
        sections_(machine, text, display, transitions, menu, index, viewer, saved_screen_) {}

  // The main menu: runs until the reader chooses "e x i t" or presses Esc.
  void Run();

  // What the menus behind the main menu return to, through a transition.
  const ScreenBytes& SavedScreen() const { return saved_screen_; }

  // Each section runs inside one main-menu choice and ends with the transition
  // back to the SavedScreen.
  template <void (Sections::*section)()>
  void OpenSection() {
    (sections_.*section)();
  }
  void OpenFontsMenu() { fonts_.FontsMenu(saved_screen_); }
  void OpenMusicMenu() { music_.MusicMenu(saved_screen_); }

  // One blank between letters, two between words (three in "a n s i   a r t").
  static constexpr MainMenuItem kItems[] = {
      {"e d i t o r i a l", 12, 9, &MainMenu::OpenSection<&Sections::Editorial>},
      {"a r t i c l e s", 12, 10, &MainMenu::OpenSection<&Sections::Articles>},
      {"f e a t u r e", 12, 11, &MainMenu::OpenSection<&Sections::Feature>},
      {"a n s i   a r t", 12, 12, &MainMenu::OpenSection<&Sections::AnsiArt>},
      {"t u t o r s", 12, 13, &MainMenu::OpenSection<&Sections::Tutors>},
      {"f r o m  t h e  p a s t", 12, 14, &MainMenu::OpenSection<&Sections::FromThePast>},
      {"a b o u t", 12, 15, &MainMenu::OpenSection<&Sections::About>},
      {"f o n t s", 12, 16, &MainMenu::OpenFontsMenu},
      {"m u s i c", 12, 17, &MainMenu::OpenMusicMenu},
      {"e x i t", 64, 19, nullptr},
  };
  static constexpr std::uint8_t kNormalAttr = 8;
  static constexpr std::uint8_t kColumn = 5;

 private:
  Machine& machine_;
  TextLayer& text_;
  Menu& menu_;
  FontsSection& fonts_;
  MusicSection& music_;
  ScreenBytes saved_screen_{};
  Sections sections_;
  std::uint8_t last_item_ = 1;
};

}  // namespace vesk
