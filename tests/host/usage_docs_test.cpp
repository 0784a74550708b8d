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

}  // namespace
}  // namespace vesk
