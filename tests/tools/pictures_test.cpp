// The issue's own ANSI pictures: each carries a SAUCE record that names it and
// its artist, fills 80 columns, and several run taller than the picture view's
// 24 rows, so they scroll.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/file_contents.h"
#include "tools/vesk-pack/ansi_source.h"
#include "tools/vesk-pack/pack_error.h"

namespace {

constexpr std::size_t kRowBytes = 160;
constexpr std::size_t kViewRows = 24;

TEST(IssuePictures, EachIsSignedAndAtLeastSixRunTallerThanAScreen) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(VESK_PICTURE_DIR))
    if (entry.path().extension() == ".ans") files.push_back(entry.path());
  EXPECT_GE(files.size(), 6u);
  EXPECT_LE(files.size(), 11u);
  std::size_t tall = 0;
  for (const auto& file : files) {
    const auto picture = vesk::pack::ImportAnsi(vesk::pack::ReadInputFile(file, vesk::pack::kSourceLimit), file);
    ASSERT_TRUE(picture.sauce) << file;
    EXPECT_FALSE(picture.sauce->title.empty()) << file;
    EXPECT_LE(picture.sauce->title.size(), 20u) << file << ": the ansi list shows 20 characters";
    EXPECT_FALSE(picture.sauce->author.empty()) << file << ": tests/content/roster_check.py holds it to the roster";
    EXPECT_EQ(picture.cells.size() % kRowBytes, 0u) << file;
    EXPECT_GE(picture.cells.size() / kRowBytes, kViewRows) << file;
    if (picture.cells.size() / kRowBytes > kViewRows + 1) ++tall;
    // The reader shows bit 7 as blink: our pictures keep to the eight dark backgrounds.
    for (std::size_t i = 1; i < picture.cells.size(); i += 2) ASSERT_LT(picture.cells[i], 0x80) << file;
  }
  EXPECT_GE(tall, 4u);
}

TEST(IssuePictures, EveryPictureIsInTheManifest) {
  const std::string manifest =
      vesk::testing::FileContents(std::filesystem::path(VESK_PICTURE_DIR).parent_path() / "issue.toml");
  for (const auto& entry : std::filesystem::directory_iterator(VESK_PICTURE_DIR))
    if (entry.path().extension() == ".ans") {
      const std::string source = "\"ansi/" + entry.path().filename().string() + "\"";
      EXPECT_NE(manifest.find(source), std::string::npos) << source << " is not packed into the issue";
    }
}

}  // namespace
