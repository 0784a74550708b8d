// The host options the usage lists are the ones the built manual page's OPTIONS
// tells and the parser takes: an option the usage leaves out, or whose manual
// item heads it with another name, fails here.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "host/host_options.h"

namespace vesk {
namespace {

using Names = std::set<std::string>;

Names OptionNames(const std::string& text, const std::regex& option) {
  Names names;
  for (std::sregex_iterator it(text.begin(), text.end(), option), end; it != end; ++it) names.insert((*it)[1]);
  return names;
}

// The options the built manual's OPTIONS section heads its items with.
Names ManualOptions() {
  std::ifstream in(VESK_MANUAL);
  std::stringstream text;
  text << in.rdbuf();
  const std::string manual = text.str();
  const auto start = manual.find("\n.SH OPTIONS\n");
  EXPECT_NE(start, std::string::npos) << "the manual has its OPTIONS";
  std::istringstream section(manual.substr(start, manual.find("\n.SH ", start + 1) - start));
  std::string heads;
  bool item = false;
  for (std::string line; std::getline(section, line); item = line == ".TP") {
    if (item) heads += line + "\n";
  }
  return OptionNames(std::regex_replace(heads, std::regex(R"(\\-)"), "-"), std::regex("--([a-z]+(?:-[a-z]+)*)"));
}

TEST(HostUsage, ListsTheOptionsTheManualTellsAndTheParserTakes) {
  const Names listed = OptionNames(HostUsage(), std::regex("--([a-z]+(?:-[a-z]+)*)"));
  EXPECT_EQ(listed, ManualOptions());
  for (const std::string& name : listed) {
    std::string bare, valued;
    ParseHostOptions({"--" + name}, bare);
    ParseHostOptions({"--" + name + "=1"}, valued);
    EXPECT_FALSE(bare.starts_with("unknown option") && valued.starts_with("unknown option")) << name;
  }
}

// Under the first two lines each line of the usage is a head (a switch or an
// option, two columns in) with words in one column, a line of words alone in
// that column, or a head alone.
TEST(HostUsage, TheWordsStandInOneColumn) {
  constexpr std::size_t kWordsColumn = 22;
  std::istringstream usage(HostUsage());
  std::string line;
  std::getline(usage, line);
  std::getline(usage, line);
  while (std::getline(usage, line)) {
    ASSERT_TRUE(line.starts_with("  ")) << line;
    // A head ends where two blanks follow it; a line of words alone has none.
    const std::size_t head_end = line[2] == ' ' ? 0 : line.find("  ", 2);
    if (head_end == std::string::npos) continue;
    EXPECT_EQ(line.find_first_not_of(' ', head_end), kWordsColumn) << line;
  }
}

}  // namespace
}  // namespace vesk
