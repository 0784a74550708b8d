// The main menu. State: the SavedScreen, the whole screen as it stood right after
// the last main-menu choice (the target of every section's return transition),
// and the main menu's last chosen item.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <variant>

#include "ui/sections/fonts_menu.h"
#include "ui/sections/music_menu.h"
#include "ui/sections/sections.h"

namespace vesk {

class MainMenu;

// What choosing a main-menu item runs: a reading section, another menu, or
// nothing (the exit item, which ends the main menu).
struct EndsMainMenu {
  friend constexpr bool operator==(EndsMainMenu, EndsMainMenu) = default;
};
using MainMenuAction = std::variant<SectionId, void (MainMenu::*)(), EndsMainMenu>;

// A main-menu item: its label, the bar's colour on it, its row (at column 5), and
// what choosing it runs.
struct MainMenuItem {
  std::string_view label;
  std::uint8_t highlight_attr;
  std::uint8_t row;
  MainMenuAction action;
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
  // `at_each_entry` runs each time before the menu is drawn, on entering it and
  // on coming back from a section: no list or viewer is open then.
  void Run(const std::function<void()>& at_each_entry = {});
  // An article by its record number, with the header the article lists show,
  // before the main menu (an editor's start straight at it).
  void OpenArticle(std::int16_t article_no) { sections_.ShowArticleWithHeader(article_no); }

  // What the menus behind the main menu return to, through a transition.
  const ScreenBytes& SavedScreen() const { return saved_screen_; }

  void OpenFontsMenu() { fonts_.FontsMenu(saved_screen_); }
  void OpenMusicMenu() { music_.MusicMenu(saved_screen_); }

  // One blank between letters, two between words (three in "a n s i   a r t").
  static constexpr MainMenuItem kItems[] = {
      {"e d i t o r i a l", 12, 9, SectionId::Editorial},
      {"a r t i c l e s", 12, 10, SectionId::Articles},
      {"f e a t u r e", 12, 11, SectionId::Feature},
      {"a n s i   a r t", 12, 12, SectionId::AnsiArt},
      {"t u t o r s", 12, 13, SectionId::Tutors},
      {"f r o m  t h e  p a s t", 12, 14, SectionId::FromThePast},
      {"a b o u t", 12, 15, SectionId::About},
      {"f o n t s", 12, 16, &MainMenu::OpenFontsMenu},
      {"m u s i c", 12, 17, &MainMenu::OpenMusicMenu},
      {"e x i t", 64, 19, EndsMainMenu{}},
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

// Whether a label spells `name`, blanks aside ("a n s i   a r t", "ansi art").
constexpr bool Spells(std::string_view label, std::string_view name) {
  const auto next = [](std::string_view text, std::size_t at) { return text.find_first_not_of(' ', at); };
  std::size_t l = next(label, 0), n = next(name, 0);
  for (; l != std::string_view::npos && n != std::string_view::npos; l = next(label, l + 1), n = next(name, n + 1)) {
    if (label[l] != name[n]) return false;
  }
  return l == n;
}

// Each section of the table is opened by one item, which carries its name.
constexpr bool EachSectionHasItsItem() {
  for (const Section& section : kSections) {
    int items = 0;
    for (const MainMenuItem& item : MainMenu::kItems) {
      const bool opens = std::holds_alternative<SectionId>(item.action) && std::get<SectionId>(item.action) == section.id;
      if (opens) items += Spells(item.label, section.name) ? 1 : 2;
    }
    if (items != 1) return false;
  }
  return true;
}
static_assert(EachSectionHasItsItem(), "each section has one main-menu item, labelled with its name");

}  // namespace vesk
