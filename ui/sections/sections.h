// The reading sections behind the main menu, one for each row of the sections
// table (format/sections.h): some show the first article of their kind under a
// header screen, the others list every article of their kind. Each ends with the
// transition back to the main menu's SavedScreen. A list keeps its last item and
// its article choices only while it runs.
#pragma once

#include <cstdint>
#include <vector>

#include "assets/screens.h"
#include "content/article_index.h"
#include "format/sections.h"
#include "platform/machine.h"
#include "screen/display.h"
#include "screen/text_layer.h"
#include "screen/transitions.h"
#include "ui/menu.h"
#include "ui/viewer.h"

namespace vesk {

struct SingleArticleLayout;
struct ListLayout;

// ClearScreen, then the built-in screen over the rows it covers.
void DrawScreen(Machine& machine, TextLayer& text, BuiltinScreen screen);

class Sections {
 public:
  // `saved_screen` is the main menu's SavedScreen, which every section returns to.
  Sections(Machine& machine, TextLayer& text, Display& display, Transitions& transitions, Menu& menu,
           const ArticleIndex& index, Viewer& viewer, const ScreenBytes& saved_screen)
      : machine_(machine),
        text_(text),
        display_(display),
        transitions_(transitions),
        menu_(menu),
        index_(index),
        viewer_(viewer),
        saved_screen_(saved_screen) {}

  // Runs the section, inside one main-menu choice.
  void Open(SectionId section);

  // The article list sections open their articles here: the article header with
  // the record's title, author and category (light grey), then the viewer.
  void ShowArticleWithHeader(std::int16_t article_no);

 private:
  // The record number of each article item of a list, in the list's order.
  using ArticleChoices = std::vector<std::int16_t>;

  void ReturnToMainMenu();
  void ShowSingleArticle(const SingleArticleLayout& layout);
  void RunList(const ListLayout& layout);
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
  const ScreenBytes& saved_screen_;
};

}  // namespace vesk
