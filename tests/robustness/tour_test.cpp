// The sample issue that the build packs, toured from end to end on the headless
// machine (under the sanitizer build this is also the leak check of a whole run).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/file_contents.h"
#include "tests/support/magazine_run.h"
#include "tests/support/tour.h"

namespace vesk {
namespace {

// Each step of the tour ends on a screen of its own: its cells (characters and
// colours, so the bar's place counts) differ from every other step's, and after
// the first its characters differ from the main menu's (the bar moved there
// alone is no section), so a tour that skipped a section fails.
TEST(SampleIssueTour, VisitsEverySectionSavesBothExportsAndEndsInOrder) {
  const auto dir = testing::FreshDirectory("tour");
  for (const auto& entry : std::filesystem::directory_iterator(VESK_ISSUE_DIR)) {
    std::filesystem::copy(entry.path(), dir / entry.path().filename());
  }
  const auto marks = dir / "marks";
  std::filesystem::create_directory(marks);
  const auto run = testing::RunMagazine(dir, testing::TourKeys(marks));
  std::vector<std::string> seen;
  for (std::size_t n = 0; n + 1 < testing::TourSteps().size(); ++n) {
    const auto mark = marks / (std::to_string(n) + ".bin");
    seen.push_back(std::filesystem::exists(mark) ? testing::FileContents(mark) : "");
    EXPECT_EQ(seen.back().size(), 4000u) << testing::TourSteps()[n].screen << ": no mark taken";
    auto characters = [](const std::string& cells) {
      std::string out;
      for (std::size_t i = 0; i < cells.size(); i += 2) out += cells[i];
      return out;
    };
    if (n > 0) {
      EXPECT_NE(characters(seen[n]), characters(seen[0])) << testing::TourSteps()[n].screen << " is the main menu";
    }
    for (std::size_t m = 0; m < n; ++m) {
      EXPECT_NE(seen[m], seen[n]) << testing::TourSteps()[n].screen << " looks as " << testing::TourSteps()[m].screen;
    }
  }
  EXPECT_EQ(run.exit_code, 0) << run.screen_text;
  EXPECT_NE(run.console.find(":: vesk magazine"), std::string::npos);
  const std::string text = testing::FileContents(dir / "tour.txt");
  const std::string ansi = testing::FileContents(dir / "tour.ans");
  EXPECT_TRUE(text.starts_with("VESK Magazine - issue x005\r\nArticle: ")) << text.substr(0, 80);
  EXPECT_TRUE(ansi.starts_with("VESK Magazine - issue x005\r\nArticle: ")) << ansi.substr(0, 80);
  EXPECT_NE(ansi.find('\x1b'), std::string::npos) << "a picture has colours";
}

}  // namespace
}  // namespace vesk
