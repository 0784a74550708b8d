// Broken data files: truncated at every byte, and with index fields at extreme
// values. Every run must end in one of the program's own ways: the missing-file
// message, a run-time error line, the end of the key script, or an orderly exit.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "tests/support/issue_writer.h"
#include "tests/support/magazine_run.h"
#include "tests/support/tour.h"

namespace vesk {
namespace {

using testing::FixtureArticle;

std::vector<std::uint8_t> SmallIssue() {
  std::vector<FixtureArticle> articles = {
      FixtureArticle::FromText("Edit", "Ann", "News", "EDIT", {"|15hello", "world", "three", "four"}),
      FixtureArticle::FromText("Art", "Bob", "Art", "ART", std::vector<std::string>(30, "a row")),
      FixtureArticle::FromText("Pic", "Cy", "Pics", "ANS", std::vector<std::string>(40, "\xdb\xb2\xb1\xb0"), 0x1E),
      FixtureArticle::FromText("Tut", "Di", "Code", "TUT", {"one row"}),
  };
  return testing::IssueBytes(articles);
}

// The ends a run may have; anything else (a crash, a hang) never gets here.
void ExpectAnOrderlyEnd(const testing::RunResult& run, const std::string& what) {
  const bool missing = run.console.find("error, vesk.dat not found.") != std::string::npos;
  const bool run_error = run.console.find("Runtime error ") != std::string::npos;
  const bool ok = run.exit_code == 0 || run.exit_code == 124 || (run_error && run.exit_code > 0 && run.exit_code < 256);
  EXPECT_TRUE(ok || missing) << what << ": exit " << run.exit_code << "\n" << run.console;
  EXPECT_NE(run.console.find(":: vesk magazine"), std::string::npos) << what << ": the exit procedure ran";
}

// Every byte position, spread over shards so that CTest runs them side by side.
class Truncated : public ::testing::TestWithParam<int> {};
constexpr int kShards = 16;

TEST_P(Truncated, EveryLengthStartsAndBrowsesToAnOrderlyEnd) {
  const std::vector<std::uint8_t> whole = SmallIssue();
  const auto dir = testing::FreshDirectory("cut" + std::to_string(GetParam()));
  for (std::size_t length = GetParam(); length <= whole.size(); length += kShards) {
    testing::WriteDataFile(dir, {whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)});
    ExpectAnOrderlyEnd(testing::RunMagazine(dir, testing::TourKeys()), "cut at " + std::to_string(length));
    if (HasFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, Truncated, ::testing::Range(0, kShards));

void PutInt32(std::vector<std::uint8_t>& bytes, std::size_t at, std::int32_t value) {
  std::memcpy(&bytes[at], &value, 4);  // little-endian, as the file stores it
}

TEST(ExtremeIndexFields, OffsetsAndSizesOutOfTheFileEndInOrder) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  struct Case {
    std::int32_t offset, size;
  };
  const std::vector<std::uint8_t> whole = SmallIssue();
  const auto file_size = static_cast<std::int32_t>(whole.size());
  const auto dir = testing::FreshDirectory("extreme");
  for (const Case& c : std::vector<Case>{{-1, 160},        {kMin, 160},           {kMax, 160},
                                         {0, -160},        {0, kMin},             {0, kMax},
                                         {file_size, 160}, {file_size - 80, 160}, {0, file_size * 2},
                                         {0, 159},         {0, 0},                {106, 4000},
                                         {kMax - 100, kMax}, {-160, 320}}) {
    for (std::size_t record = 0; record < 4; ++record) {
      std::vector<std::uint8_t> bytes = whole;
      PutInt32(bytes, record * 106 + 98, c.offset);
      PutInt32(bytes, record * 106 + 102, c.size);
      testing::WriteDataFile(dir, bytes);
      ExpectAnOrderlyEnd(testing::RunMagazine(dir, testing::TourKeys()),
                         "record " + std::to_string(record) + " offset " + std::to_string(c.offset) + " size " +
                             std::to_string(c.size));
    }
  }
}

TEST(ExtremeIndexFields, LengthBytesAndKindsAtTheirLimits) {
  std::vector<std::uint8_t> bytes = SmallIssue();
  for (std::size_t record = 0; record < 4; ++record) {
    for (std::size_t field : {9u, 40u, 71u, 92u}) bytes[record * 106 + field] = 0xFF;
  }
  const auto dir = testing::FreshDirectory("lengths");
  testing::WriteDataFile(dir, bytes);
  ExpectAnOrderlyEnd(testing::RunMagazine(dir, testing::TourKeys()), "length bytes 255");
}

}  // namespace
}  // namespace vesk
