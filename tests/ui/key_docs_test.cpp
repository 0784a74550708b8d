// The keys the manual page, the README and the about article name for the main
// menu and the two viewers are the keys those screens bind: a key added to a table and left
// out of the words, or written about and bound to nothing, fails here.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "platform/pc_keys.h"
#include "ui/menu.h"
#include "ui/viewer.h"

namespace vesk {
namespace {

using Keys = std::set<std::uint8_t>;  // make codes

std::string Read(const std::string& relative) {
  std::ifstream in(std::string(VESK_SOURCE_DIR) + "/" + relative, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A key as the words name it: a key script's name, or the character it types.
std::uint8_t MakeCode(const std::string& name) {
  if (const auto key = KeyForName(name)) return key->make;
  EXPECT_EQ(name.size(), 1u) << "'" << name << "' names no key";
  return KeyForChar(static_cast<std::uint8_t>(name.front())).make;
}

// The keys of the manual's subsection `title`: each .TP item's .B or .BR line.
Keys ManualKeys(const std::string& manual, const std::string& title) {
  const auto start = manual.find(".SS " + title);
  EXPECT_NE(start, std::string::npos) << title;
  const auto end = manual.find("\n.S", start + 1);
  std::istringstream section(manual.substr(start, end - start));
  Keys keys;
  std::string line;
  bool item = false;
  while (std::getline(section, line)) {
    if (item && (line.starts_with(".B ") || line.starts_with(".BR "))) {
      // .BR Up ", " Left: the words outside the quotes are the keys.
      const std::string names = std::regex_replace(line.substr(line.find(' ')), std::regex("\"[^\"]*\""), " ");
      std::istringstream words(names);
      for (std::string word; words >> word;) keys.insert(MakeCode(word));
    }
    item = line == ".TP";
  }
  return keys;
}

// The keys of the about article's part `title`: the green words (|10) of its points.
Keys AboutKeys(const std::string& about, const std::string& title) {
  const auto start = about.find("|11  " + title);
  EXPECT_NE(start, std::string::npos) << title;
  const auto end = about.find("|11  ", start + 1);
  const std::string part = about.substr(start, end - start);
  const std::regex green(R"(\|10(\S+?)\|07)");
  Keys keys;
  for (auto m = std::sregex_iterator(part.begin(), part.end(), green); m != std::sregex_iterator(); ++m) {
    keys.insert(MakeCode((*m)[1]));
  }
  return keys;
}

// The keys of the README's keys table row for `screen`: its backticked key names
// (the file names written there too are no keys).
Keys ReadmeKeys(const std::string& readme, const std::string& screen) {
  const auto start = readme.find("\n| " + screen + " | ");
  EXPECT_NE(start, std::string::npos) << screen;
  const std::string row = readme.substr(start + 1, readme.find('\n', start + 1) - start - 1);
  const std::regex quoted("`([^`]+)`");
  Keys keys;
  for (auto m = std::sregex_iterator(row.begin(), row.end(), quoted); m != std::sregex_iterator(); ++m) {
    if (const std::string name = (*m)[1]; name.find('.') == std::string::npos) keys.insert(MakeCode(name));
  }
  return keys;
}

// The keys of a screen's list, by the names it gives them, and `more`.
Keys Codes(const std::vector<BoundKey>& list, Keys more) {
  for (const BoundKey& row : list) more.insert(MakeCode(std::string(row.words.key)));
  return more;
}

TEST(KeyDocs, TheManualTheReadmeAndTheAboutArticleNameTheKeysEachScreenBinds) {
  const std::string manual = Read("packaging/man/vesk.1");
  const std::string readme = Read("README.md");
  const std::string about = Read("issue/x005/articles/about.txt");
  struct Screen {
    std::string manual_title, readme_row, about_title;
    Keys bound;
  } const screens[] = {
      {"Main menu", "main menu", "The main menu", Codes(Menu::MoveKeys(), {make::kEnter, make::kEsc})},
      {"\"Article viewer", "article viewer", "Reading an article",
       Codes(Viewer::TextViewKeys(), {})},
      {"\"Picture viewer", "picture viewer (ansi art)", "Looking at ANSI art",
       Codes(Viewer::PictureViewKeys(), {})},
  };
  for (const Screen& s : screens) {
    EXPECT_EQ(ManualKeys(manual, s.manual_title), s.bound) << "the manual's " << s.manual_title;
    EXPECT_EQ(ReadmeKeys(readme, s.readme_row), s.bound) << "the README's " << s.readme_row;
    EXPECT_EQ(AboutKeys(about, s.about_title), s.bound) << "the about article's " << s.about_title;
  }
}

}  // namespace
}  // namespace vesk
