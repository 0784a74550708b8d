// The sample issue that the build packs, toured from end to end on the headless
// machine (under the sanitizer build this is also the leak check of a whole run).
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/file_contents.h"
#include "tests/support/magazine_run.h"
#include "tests/support/tour.h"

namespace vesk {
namespace {

TEST(SampleIssueTour, VisitsEverySectionSavesBothExportsAndEndsInOrder) {
  const auto dir = testing::FreshDirectory("tour");
  for (const auto& entry : std::filesystem::directory_iterator(VESK_ISSUE_DIR)) {
    std::filesystem::copy(entry.path(), dir / entry.path().filename());
  }
  const auto run = testing::RunMagazine(dir, testing::kTourKeys);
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
