// The main menu and its seven reading sections. State: the SavedScreen, the whole
// screen as it stood right after the last main-menu choice (the target of every
// section's return transition), and the main menu's last chosen item. A list
// section keeps its own last item and article choices only while it runs.
#pragma once

#include <cstdint>
#include <string>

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

  // The main menu's items: the last one ends the main menu.
  static constexpr std::uint8_t kItemCount = 10;

 private:
  // ClearScreen, then the built-in screen over the rows it covers.
  void DrawScreen(BuiltinScreen screen);
  void RunItem(std::uint8_t item);
  void ReturnToMainMenu();
  void ShowSingleArticle(const SingleArticleLayout& layout);
  void RunList(const ListLayout& layout);
  // Draws the list and builds its menu; returns the ArticleChoices, the record
  // number of article item k as the character code at position k.
  std::string BuildList(const ListLayout& layout);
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
