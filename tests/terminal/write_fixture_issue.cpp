// write_fixture_issue DIR: a small issue for the whole runs in tmux: an
// editorial, three articles (the last longer than the viewer's window) and a
// picture.
#include <iostream>
#include <string>
#include <vector>

#include "tests/support/issue_writer.h"

int main(int argc, char** argv) {
  using vesk::testing::FixtureArticle;
  if (argc != 2) {
    std::cerr << "usage: write_fixture_issue DIR\n";
    return 2;
  }
  std::vector<std::string> long_read;
  for (int i = 1; i <= 40; ++i) long_read.push_back("Line " + std::to_string(i) + " of the long read.");
  long_read.push_back("The end of the long read.");
  vesk::testing::WriteIssue(
      argv[1], {
                   FixtureArticle::FromText("Welcome", "Ed", "Editorial", "EDIT", {"A word from the editor."}),
                   FixtureArticle::FromText("Terminal tales", "Ann", "News", "ART",
                                            {"Over a slow line the", "magazine still reads", "well."}),
                   FixtureArticle::FromText("Second story", "Bo", "News", "ART", {"More news."}),
                   FixtureArticle::FromText("Long read", "Di", "News", "ART", long_read),
                   FixtureArticle::FromText("Colours", "Cy", "Ansi", "ANS", {"\xdb\xdb\xb1\xb0"}, 0x1E),
               });
  return 0;
}
