// The main menu and its seven reading sections. State: the SavedScreen, the whole
// screen as it stood right after the last main-menu choice (the target of every
// section's return transition), and the main menu's last chosen item. A list
// section keeps its own last item and article choices only while it runs.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "assets/screens.h"
#include "content/article_index.h"
#include "platform/machine.h"
#include "screen/display.h"
#include "screen/text_layer.h"
#include "screen/transitions.h"
#include "ui/menu.h"
#include "ui/sections/fonts_menu.h"
#include "ui/sections/music_menu.h"
#include "ui/viewer.h"

namespace vesk {

struct SingleArticleLayout;
struct ListLayout;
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
        display_(display),
        transitions_(transitions),
        menu_(menu),
        index_(index),
        viewer_(viewer),
        fonts_(fonts),
        music_(music) {}

  // The main menu: runs until the reader chooses "e x i t" or presses Esc.
  void Run();

  // What the menus behind the main menu return to, through a transition.
  const ScreenBytes& SavedScreen() const { return saved_screen_; }

  // The article list sections open their articles here: the article header with
  // the record's title, author and category (light grey), then the viewer.
  void ShowArticleWithHeader(std::int16_t article_no);

  // Each section runs inside one main-menu choice and ends with the transition
  // back to the SavedScreen.
  void EditorialSection();
  void ArticlesSection();
  void FeatureSection();
  void AnsiArtSection();
  void TutorsSection();
  void FromThePastSection();
  void AboutSection();

  void OpenFontsMenu() { fonts_.FontsMenu(saved_screen_); }
  void OpenMusicMenu() { music_.MusicMenu(saved_screen_); }

  // One blank between letters, two between words (three in "a n s i   a r t").
  static constexpr MainMenuItem kItems[] = {
      {"e d i t o r i a l", 12, 9, &MainMenu::EditorialSection},
      {"a r t i c l e s", 12, 10, &MainMenu::ArticlesSection},
      {"f e a t u r e", 12, 11, &MainMenu::FeatureSection},
      {"a n s i   a r t", 12, 12, &MainMenu::AnsiArtSection},
      {"t u t o r s", 12, 13, &MainMenu::TutorsSection},
      {"f r o m  t h e  p a s t", 12, 14, &MainMenu::FromThePastSection},
      {"a b o u t", 12, 15, &MainMenu::AboutSection},
      {"f o n t s", 12, 16, &MainMenu::OpenFontsMenu},
      {"m u s i c", 12, 17, &MainMenu::OpenMusicMenu},
      {"e x i t", 64, 19, nullptr},
  };
  static constexpr std::uint8_t kNormalAttr = 8;
  static constexpr std::uint8_t kColumn = 5;

 private:
  // ClearScreen, then the built-in screen over the rows it covers.
  void DrawScreen(BuiltinScreen screen);
  void ReturnToMainMenu();
  void ShowSingleArticle(const SingleArticleLayout& layout);
  void RunList(const ListLayout& layout);
  // The record number of each article item of a list, in the list's order.
  using ArticleChoices = std::vector<std::int16_t>;
  // Draws the list and builds its menu.
  ArticleChoices BuildList(const ListLayout& layout);
  void WriteArticleHeader(const ArticleRecord& record, std::uint8_t category_attr);
  void ViewWithHeader(std::int16_t article_no);

  Machine& machine_;
  TextLayer& text_;
  Display& display_;
  Transitions& transitions_;
  Menu& menu_;
  const ArticleIndex& index_;
  Viewer& viewer_;
  FontsSection& fonts_;
  MusicSection& music_;
  ScreenBytes saved_screen_{};
  std::uint8_t last_item_ = 1;
};

}  // namespace vesk
