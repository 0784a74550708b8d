// The manual says what the program does: every key-script form it lists is one
// the parser takes, every key name the program knows stands in its list, and
// its title line carries the version.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "frontends/headless/key_script.h"
#include "platform/pc_keys.h"

namespace vesk {
namespace {

std::string Manual() {
  std::ifstream in(VESK_MANUAL);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Between(const std::string& text, const std::string& from, const std::string& to) {
  const auto start = text.find(from);
  if (start == std::string::npos) return {};
  return text.substr(start, text.find(to, start) - start);
}

TEST(Manual, KeyScriptFormsAreThoseTheParserTakes) {
  const std::string manual = Manual();
  ASSERT_FALSE(manual.empty()) << VESK_MANUAL;
  EXPECT_NE(manual.substr(0, manual.find('\n')).find("\"vesk " VESK_VERSION_TEXT "\""), std::string::npos)
      << "the .TH line names the version";
  const std::string scripts = Between(manual, ".SH KEY SCRIPTS", ".SH EXIT STATUS");
  struct Form {
    std::string in_manual;  // the form as the manual writes it
    std::string example;    // a script of that form
  };
  const std::vector<Form> forms = {
      {".BR F1 \" ... \" F12", "F1 F10 F12"},
      {".BR C\\-Left \", \" C\\-Right", "C-Left C-Right"},
      {".BR C\\-a \" ... \" C\\-z", "C-a C-z"},
      {".I c\nA single character", "e E \xc3\xa9"},
      {".BI \\(dq text \\(dq", "\"a text\""},
      {".BI paste:\\(dq text \\(dq", "paste:\"a text\""},
      {".BI hold: KEY : N", "hold:Down:3 hold:e:2"},
      {".BI wait: MS", "wait:250"},
      {".BI dump: PATH", "dump:end.txt"},
  };
  for (const Form& f : forms) {
    EXPECT_NE(scripts.find(f.in_manual), std::string::npos) << f.in_manual;
    EXPECT_EQ(ParseKeyScript(f.example).error, "") << f.example;
  }
  const std::string named = Between(scripts, ".B Esc", "\n");
  for (const std::string_view name : NamedKeyNames()) {
    if (name.starts_with("C-")) continue;  // the line of its own above
    std::string word(1, ' ');  // appended: GCC 12 warns falsely on a literal put before a temporary
    word += name;
    EXPECT_NE(named.find(word), std::string::npos) << name << " is missing from the manual";
    EXPECT_EQ(ParseKeyScript(name).error, "") << name;
  }
  std::istringstream words(named.substr(3));
  for (std::string word; words >> word;) EXPECT_EQ(ParseKeyScript(word).error, "") << "the manual names " << word;
}

}  // namespace
}  // namespace vesk
