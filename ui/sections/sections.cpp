#include "ui/sections/sections.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "format/sections.h"
#include "screen/text_helpers.h"

namespace vesk {

struct SingleArticleLayout {
  SectionId section;
  BuiltinScreen header;
  bool header_lines;  // the record's title, author and category on the header
  std::optional<std::uint8_t> text_color = std::nullopt;  // set before the header is drawn
};

struct ListLayout {
  struct ExitItem {
    std::uint8_t highlight_attr, normal_attr, column, row;
  };
  struct Position {
    int column, row;
  };

  SectionId section;
  BuiltinScreen background;
  std::uint8_t label_width;  // titles padded or cut to it; 0 keeps them as stored
  std::uint8_t highlight_attr, normal_attr;
  std::uint8_t column;
  std::uint8_t second_column;  // from item `per_column` on
  std::uint8_t per_column;     // 0: one column however long the list
  std::uint8_t first_row;
  ExitItem exit_item;
  // Ansi pictures fill the whole screen and fade in; their viewer samples the
  // keyboard port, so the list flushes the keys the reader left behind.
  bool pictures;

  // The places before the exit item: one column down to it, or two full ones.
  constexpr int Places() const { return per_column != 0 ? 2 * per_column : exit_item.row - first_row; }

  // Where the k-th article item (from 0) stands.
  Position Place(int k) const {
    const bool second = per_column != 0 && k >= per_column;
    return {second ? second_column : column, first_row + (per_column != 0 ? k % per_column : k)};
  }
};

namespace {

constexpr SingleArticleLayout kSingleArticles[] = {
    {.section = SectionId::Editorial, .header = BuiltinScreen::EditorialHeader, .header_lines = false},
    {.section = SectionId::Feature, .header = BuiltinScreen::FeatureHeader, .header_lines = false},
    {.section = SectionId::FromThePast, .header = BuiltinScreen::ArticleHeader, .header_lines = true},
    {.section = SectionId::About, .header = BuiltinScreen::AboutHeader, .header_lines = false, .text_color = 7},
};

constexpr ListLayout kLists[] = {
    {
        .section = SectionId::Articles,
        .background = BuiltinScreen::ArticlesList,
        .label_width = 30,
        .highlight_attr = 14,
        .normal_attr = 8,
        .column = 8,
        .second_column = 8,
        .per_column = 0,
        .first_row = 12,
        .exit_item = {.highlight_attr = 10, .normal_attr = 8, .column = 36, .row = 21},
        .pictures = false,
    },
    {
        .section = SectionId::Tutors,
        .background = BuiltinScreen::TutorsList,
        .label_width = 0,
        .highlight_attr = 11,
        .normal_attr = 3,
        .column = 18,
        .second_column = 41,
        .per_column = 10,
        .first_row = 13,
        .exit_item = {.highlight_attr = 31, .normal_attr = 9, .column = 53, .row = 23},
        .pictures = false,
    },
    {
        .section = SectionId::AnsiArt,
        .background = BuiltinScreen::AnsiList,
        .label_width = 20,
        .highlight_attr = 122,
        .normal_attr = 120,
        .column = 50,
        .second_column = 50,
        .per_column = 0,
        .first_row = 9,
        .exit_item = {.highlight_attr = 126, .normal_attr = 120, .column = 57, .row = 20},
        .pictures = true,
    },
};

// The layout of a section, or nullptr when it has none of that kind.
template <typename Layout, std::size_t n>
constexpr const Layout* LayoutOf(const Layout (&layouts)[n], SectionId section) {
  for (const Layout& layout : layouts) {
    if (layout.section == section) return &layout;
  }
  return nullptr;
}

// Each section of the table has one layout as its screen asks: a list with the
// table's places (a list of pictures drawn as one), or a single article.
constexpr bool LaidOutAsTheTableSays(const Section& section) {
  const ListLayout* list = LayoutOf(kLists, section.id);
  const SingleArticleLayout* single = LayoutOf(kSingleArticles, section.id);
  if (!section.Lists()) return single && !list;
  return list && !single && list->Places() == section.list_places &&
         list->pictures == (section.screen == SectionScreen::PictureList);
}
static_assert(std::ranges::all_of(kSections, LaidOutAsTheTableSays), "each section is laid out as the table says");

constexpr std::string_view kExitLabel = " e x i t ";
// Room for the exit item: a menu holds at most 255 items.
constexpr int kMaxListArticles = 254;

// The header's title, author and category lines, and the viewer's window below.
constexpr int kHeaderColumn = 29;
constexpr std::uint8_t kTitleAttr = 15, kAuthorAttr = 7;
constexpr std::uint8_t kListedCategoryAttr = 7, kPastCategoryAttr = 8;
constexpr std::int32_t kWindowFirstRow = 6, kWindowLastRow = 22;

// Every section goes back through a transition chosen at random.
constexpr std::uint8_t kReturnEffect = 36;

std::int32_t RowCount(const ArticleRecord& record) { return record.Size() / kRowBytes; }

}  // namespace

void DrawScreen(Machine& machine, TextLayer& text, BuiltinScreen screen) {
  text.ClearScreen();
  std::ranges::copy(ScreenImage(screen), machine.TextBuffer().begin());
}

void Sections::Open(SectionId section) {
  if (const ListLayout* list = LayoutOf(kLists, section)) {
    RunList(*list);
  } else {
    ShowSingleArticle(*LayoutOf(kSingleArticles, section));
  }
}

void Sections::ReturnToMainMenu() { transitions_.PlayTransition(saved_screen_, kReturnEffect); }

void Sections::ShowSingleArticle(const SingleArticleLayout& layout) {
  if (layout.text_color) text_.SetTextColor(*layout.text_color);
  const std::int16_t article_no = index_.FindArticleByKind(SectionOf(layout.section).kind_word);
  if (article_no >= 0) {
    DrawScreen(machine_, text_, layout.header);
    if (layout.header_lines) WriteArticleHeader(index_.Record(article_no), kPastCategoryAttr);
    ViewWithHeader(article_no);
  }
  ReturnToMainMenu();
}

void Sections::ShowArticleWithHeader(std::int16_t article_no) {
  DrawScreen(machine_, text_, BuiltinScreen::ArticleHeader);
  WriteArticleHeader(index_.Record(article_no), kListedCategoryAttr);
  ViewWithHeader(article_no);
}

void Sections::WriteArticleHeader(const ArticleRecord& record, std::uint8_t category_attr) {
  text_.WriteAt(kHeaderColumn, 2, record.Title(), kTitleAttr);
  text_.WriteAt(kHeaderColumn, 3, record.Author(), kAuthorAttr);
  text_.WriteAt(kHeaderColumn, 4, record.Category(), category_attr);
}

void Sections::ViewWithHeader(std::int16_t article_no) {
  viewer_.ViewArticle(article_no, kWindowFirstRow, kWindowLastRow, RowCount(index_.Record(article_no)), false,
                      view_mode::kText);
}

Sections::ArticleChoices Sections::BuildList(const ListLayout& layout) {
  DrawScreen(machine_, text_, layout.background);
  const std::string_view kind_word = SectionOf(layout.section).kind_word;
  const int count = std::min<int>(index_.CountArticlesOfKind(kind_word), kMaxListArticles);
  menu_.NewMenu(static_cast<std::uint8_t>(count + 1), SectionOf(layout.section).name);
  ArticleChoices choices;
  for (std::int16_t n = 0; n < index_.ArticleCount() && static_cast<int>(choices.size()) < count; ++n) {
    if (!index_.KindMatches(n, kind_word)) continue;
    const ListLayout::Position at = layout.Place(static_cast<int>(choices.size()));
    // An item that would stand below the screen is left out, and so are all after it.
    if (at.row > kRows) break;
    const std::string title = index_.Record(n).Title();
    menu_.AddMenuItem(layout.label_width ? PadRight(title, layout.label_width) : title, layout.highlight_attr,
                      layout.normal_attr, static_cast<std::uint8_t>(at.column), static_cast<std::uint8_t>(at.row));
    choices.push_back(n);
  }
  const ListLayout::ExitItem& exit = layout.exit_item;
  menu_.AddMenuItem(kExitLabel, exit.highlight_attr, exit.normal_attr, exit.column, exit.row);
  return choices;
}

void Sections::RunList(const ListLayout& layout) {
  std::uint8_t last_item = 1;
  for (;;) {
    const ArticleChoices choices = BuildList(layout);
    last_item = menu_.RunMenu(last_item);
    menu_.FreeMenu();
    if (last_item < 1 || last_item > choices.size()) break;  // the exit item, or Esc
    const std::int16_t article_no = choices[last_item - 1];
    if (layout.pictures) {
      viewer_.ViewArticle(article_no, 1, kRows, RowCount(index_.Record(article_no)), true, view_mode::kPicture);
    } else {
      ShowArticleWithHeader(article_no);
    }
  }
  if (layout.pictures) display_.FlushKeyboard();
  ReturnToMainMenu();
}

}  // namespace vesk
