// The sections as the manual page and the editors' guide write them are the
// main menu's items and the sections table's rows: an item or a section added
// to a table and left out of the words, or written about and gone from the
// tables, fails here.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "format/sections.h"
#include "ui/sections/main_menu.h"

namespace vesk {
namespace {

std::string Read(const std::string& relative) {
  std::ifstream in(std::string(VESK_SOURCE_DIR) + "/" + relative, std::ios::binary);
  EXPECT_TRUE(in) << relative;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The words of an enumeration "a, b, c and d", its line breaks as blanks.
std::vector<std::string> Listed(std::string text) {
  for (char& c : text) c = c == '\n' ? ' ' : c;
  const auto last = text.rfind(" and ");
  if (last != std::string::npos) text.replace(last, 5, ", ");
  std::vector<std::string> words;
  for (std::size_t from = 0; from <= text.size();) {
    const auto comma = std::min(text.find(", ", from), text.size());
    words.push_back(text.substr(from, comma - from));
    from = comma + 2;
  }
  return words;
}

TEST(SectionDocs, TheManualNamesTheMainMenusItemsInOrder) {
  const std::string manual = Read("packaging/man/vesk.1");
  const std::string lead = "The items are ";
  const auto start = manual.find(lead, manual.find(".SS Main menu"));
  ASSERT_NE(start, std::string::npos) << "the manual's main menu names its items";
  const auto end = manual.find('.', start);
  const std::vector<std::string> named = Listed(manual.substr(start + lead.size(), end - start - lead.size()));
  ASSERT_EQ(named.size(), std::size(MainMenu::kItems)) << manual.substr(start, end - start);
  for (std::size_t k = 0; k < named.size(); ++k) {
    EXPECT_TRUE(Spells(MainMenu::kItems[k].label, named[k])) << named[k] << " for " << MainMenu::kItems[k].label;
  }
}

// The guide's table of kinds and sections: a row each, in the main menu's order,
// with the section's word and, for a list, its places.
TEST(SectionDocs, TheEditorsGuideTablesEachSectionWithItsWordAndPlaces) {
  const std::string guide = Read("docs/editing.md");
  const auto head = guide.find("| section | word | shows |\n| --- | --- | --- |\n");
  ASSERT_NE(head, std::string::npos) << "docs/editing.md has its table of kinds and sections";
  std::istringstream table(guide.substr(guide.find("| ---", head)));
  std::string row;
  std::getline(table, row);
  for (const Section& section : kSections) {
    ASSERT_TRUE(std::getline(table, row) && row.starts_with("| ")) << section.name << " has no row";
    const std::string places = section.Lists() ? std::to_string(section.list_places) + " places" : "alone";
    EXPECT_TRUE(row.starts_with("| " + std::string(section.name) + " | `" + std::string(section.kind_word) + "` | "))
        << row;
    EXPECT_NE(row.find(places), std::string::npos) << row << ": " << places;
  }
  EXPECT_FALSE(std::getline(table, row) && row.starts_with("| ")) << "a row for no section: " << row;
}

}  // namespace
}  // namespace vesk
