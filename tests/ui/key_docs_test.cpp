// The key tables' words are true, and what the docs say of keys is what the
// tables bind: each row's key name is the key that sends its code; the manual
// page as the build writes it lists each screen's keys, no more, no fewer; the
// about article and the README name only keys the screen binds.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "platform/pc_keys.h"
#include "sound/sound_setup.h"
#include "ui/edit_line.h"
#include "ui/export.h"
#include "ui/menu.h"
#include "ui/viewer.h"

namespace vesk {
namespace {

using Keys = std::set<std::uint8_t>;  // make codes

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A key as the words name it: a key script's name, the manual's longer form of
// one ("Ctrl-Left" for "C-Left", "Backspace" for "Bksp"), or the character it types.
PcKey KeyNamed(const std::string& name) {
  std::string script_name = name == "Backspace" ? "Bksp" : name;
  if (name.starts_with("Ctrl-")) {
    script_name = "C-";  // appended: GCC 12 warns falsely on a literal put before a temporary
    script_name += name.substr(5);
    if (script_name.size() == 3) script_name[2] = static_cast<char>(std::tolower(script_name[2]));
  }
  if (const auto key = KeyForName(script_name)) return *key;
  EXPECT_EQ(name.size(), 1u) << "'" << name << "' names no key";
  return KeyForChar(static_cast<std::uint8_t>(name.front()));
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
      std::string names = std::regex_replace(line.substr(line.find(' ')), std::regex("\"[^\"]*\""), " ");
      names = std::regex_replace(names, std::regex(R"(\\-)"), "-");
      std::istringstream words(names);
      for (std::string word; words >> word;) keys.insert(KeyNamed(word).make);
    }
    item = line == ".TP";
  }
  return keys;
}

// The keys the about article names, by its parts: the green words (|10) below
// each heading (|11 at the line's start), by the heading's title.
std::map<std::string, Keys> AboutKeys(const std::string& about) {
  static const std::regex heading(R"((?:^|\n)\|11  ([^\n|]+))");
  static const std::regex green(R"(\|10(\S+?)\|07)");
  std::map<std::string, Keys> parts;
  std::string title;
  std::size_t from = 0;
  const auto add_part = [&](std::size_t to) {
    const std::string part = about.substr(from, to - from);
    for (auto m = std::sregex_iterator(part.begin(), part.end(), green); m != std::sregex_iterator(); ++m) {
      parts[title].insert(KeyNamed((*m)[1]).make);
    }
  };
  for (auto h = std::sregex_iterator(about.begin(), about.end(), heading); h != std::sregex_iterator(); ++h) {
    add_part(static_cast<std::size_t>(h->position()));
    title = (*h)[1];
    from = static_cast<std::size_t>(h->position());
  }
  add_part(about.size());
  return parts;
}

// The backticked key names of the README's line of the keys most used.
Keys ReadmeKeys(const std::string& readme) {
  const auto start = readme.find("\nMost used: ");
  EXPECT_NE(start, std::string::npos) << "the README's line of the keys most used";
  const std::string line = readme.substr(start + 1, readme.find("\n\n", start + 1) - start - 1);
  const std::regex quoted("`([^`]+)`");
  Keys keys;
  for (auto m = std::sregex_iterator(line.begin(), line.end(), quoted); m != std::sregex_iterator(); ++m) {
    keys.insert(KeyNamed((*m)[1]).make);
  }
  return keys;
}

// Whether `key` sends `code` as a table reads it: its character, the second
// code of an extended key, or its make code in port 60h.
bool Sends(const PcKey& key, std::uint8_t code) {
  const bool extended = key.word.character == 0 || key.word.character == 0xE0;
  return key.word.character == code || (extended && key.word.scan == code) || key.make == code;
}

struct Screen {
  std::string manual_title, about_title;  // the about article's part, if any
  std::vector<BoundKey> table;
  Keys also;  // keys that the screen's caller binds, written in the manual by hand
};

std::vector<Screen> Screens() {
  return {
      {"Main menu", "The main menu", Menu::MoveKeys(), {make::kEnter, make::kEsc}},
      {"\"Article viewer", "Reading an article", Viewer::TextViewKeys(), {}},
      {"\"Picture viewer", "Looking at ANSI art", Viewer::PictureViewKeys(), {}},
      {"\"Export prompt", "", Export::PromptKeys(), {}},
      {"\"Sound setup", "", SoundSetup::Keys(), {}},
  };
}

Keys Bound(const Screen& s) {
  Keys keys = s.also;
  for (const BoundKey& row : s.table) keys.insert(KeyNamed(std::string(row.words.key)).make);
  return keys;
}

TEST(KeyDocs, EachRowNamesTheKeyThatSendsItsCode) {
  for (const Screen& s : Screens()) {
    for (const BoundKey& row : s.table) {
      EXPECT_TRUE(Sends(KeyNamed(std::string(row.words.key)), row.code)) << s.manual_title << ": " << row.words.key;
      EXPECT_FALSE(row.words.does.empty()) << s.manual_title << ": " << row.words.key;
    }
  }
}

TEST(KeyDocs, TheManualListsTheKeysEachScreenBindsAndTheOtherDocsNoOthers) {
  const std::string manual = Read(VESK_MANUAL);
  std::map<std::string, Keys> about = AboutKeys(Read(VESK_SOURCE_DIR "/issue/x005/articles/about.txt"));
  Keys all;
  for (const Screen& s : Screens()) {
    const Keys bound = Bound(s);
    all.insert(bound.begin(), bound.end());
    EXPECT_EQ(ManualKeys(manual, s.manual_title), bound) << "the manual's " << s.manual_title;
    if (s.about_title.empty()) continue;
    EXPECT_FALSE(about[s.about_title].empty()) << "the about article's part " << s.about_title;
    EXPECT_TRUE(std::ranges::includes(bound, about[s.about_title])) << "the about article's " << s.about_title;
    about.erase(s.about_title);
  }
  for (const auto& [title, keys] : about) {
    EXPECT_TRUE(keys.empty()) << "the about article's part '" << title << "' names keys of no screen checked here";
  }
  const Keys readme = ReadmeKeys(Read(VESK_SOURCE_DIR "/README.md"));
  EXPECT_TRUE(std::ranges::includes(all, readme)) << "the README's keys most used";
}

// The default names stand as an item head of the manual's FILES (a line in
// bold), not only in the words of the keys that open the prompt.
TEST(ExportDocs, TheManualNamesEachKindsDefaultFileAsAnItem) {
  std::istringstream manual(Read(VESK_MANUAL));
  std::set<std::string_view> unnamed;
  for (const ExportKindRow* kind : ExportKinds()) unnamed.insert(kind->default_name);
  for (std::string line; std::getline(manual, line);) {
    if (!line.starts_with(".B")) continue;
    std::erase_if(unnamed, [&](std::string_view name) { return line.find(name) != std::string::npos; });
  }
  EXPECT_TRUE(unnamed.empty()) << "first not named: " << (unnamed.empty() ? "" : *unnamed.begin());
}

}  // namespace
}  // namespace vesk
