// The magazine's reading sections, in the main menu's order: the name vesk-pack's
// messages give each, the kind word its articles carry, how it shows them, and
// how many articles its list has places for. The reader draws the sections from
// this table and vesk-pack checks an issue against it.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace vesk {

enum class SectionId { Editorial, Articles, Feature, AnsiArt, Tutors, FromThePast, About };

// A section shows the first article of its kind under a header screen, or lists
// every article of its kind (as text, or as full-screen pictures).
enum class SectionScreen { FirstArticle, ArticleList, PictureList };

struct Section {
  SectionId id;
  std::string_view name;
  std::string_view kind_word;  // an article is of the section when its kind contains it
  SectionScreen screen;
  int list_places;  // the list screen's places for articles; 0 for a single article

  constexpr bool Lists() const { return screen != SectionScreen::FirstArticle; }
};

inline constexpr std::array<Section, 7> kSections = {{
    {SectionId::Editorial, "editorial", "EDIT", SectionScreen::FirstArticle, 0},
    {SectionId::Articles, "articles", "ART", SectionScreen::ArticleList, 9},
    {SectionId::Feature, "feature", "INTER", SectionScreen::FirstArticle, 0},
    {SectionId::AnsiArt, "ansi art", "ANS", SectionScreen::PictureList, 11},
    {SectionId::Tutors, "tutors", "TUT", SectionScreen::ArticleList, 20},
    {SectionId::FromThePast, "from the past", "PAST", SectionScreen::FirstArticle, 0},
    {SectionId::About, "about", "ABOUT", SectionScreen::FirstArticle, 0},
}};

constexpr bool RowsInIdOrder() {
  for (std::size_t k = 0; k < kSections.size(); ++k) {
    if (kSections[k].id != static_cast<SectionId>(k)) return false;
  }
  return true;
}
static_assert(RowsInIdOrder(), "each section's row stands at its id");

constexpr const Section& SectionOf(SectionId id) { return kSections[static_cast<std::size_t>(id)]; }

}  // namespace vesk
