// The article index read from small data files: where the index ends, the lookups
// by kind, the missing file and the read failures.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/article_index.h"
#include "content/data_file.h"
#include "platform/os/folder_machine.h"
#include "platform/program_halt.h"
#include "tests/support/issue_writer.h"
#include "tests/support/magazine_run.h"
#include "tests/support/screen_cells.h"

namespace vesk {
namespace {

using testing::FixtureArticle;

// The single text row makes a body of 160 bytes, which the offsets expected below count on.
FixtureArticle Article(std::string kind, std::string title = "a title") {
  return FixtureArticle::FromText(std::move(title), "an author", "a category", std::move(kind), {"one row"});
}

// A record as the file holds it, its kind set and the rest of the fields empty.
std::vector<std::uint8_t> Record(bool signed_record, std::string kind = "ART") {
  // Strings are stored as a length byte followed by the characters, so "ART" becomes 3, 'A', 'R',
  // 'T'. The zeroed rest reads as empty strings and zero integers.
  std::vector<std::uint8_t> r(record_layout::kBytes, 0);
  if (signed_record) std::ranges::copy(record_layout::kSignature, r.begin());
  r[record_layout::kKind.offset] = static_cast<std::uint8_t>(kind.size());
  std::ranges::copy(kind, r.begin() + record_layout::kKind.offset + 1);
  return r;
}

// One record for each flag, signed where it is true, then filler bytes. Two records and a tail of
// 38 give 2 * 106 + 38 = 250 bytes.
std::vector<std::uint8_t> Records(std::initializer_list<bool> signatures, std::size_t tail_bytes) {
  std::vector<std::uint8_t> file;
  for (bool s : signatures) {
    const auto r = Record(s);
    file.insert(file.end(), r.begin(), r.end());
  }
  file.resize(file.size() + tail_bytes, 0x54);
  return file;
}

// The order of the members matters: the display and the index are built on the machine, so it must
// come first. The index is loaded in the constructor, so a missing data file throws from there.
struct Loaded {
  FolderMachine machine;
  Display display{machine};
  ArticleIndex index{machine, display};
  explicit Loaded(const std::filesystem::path& dir) : machine(dir) { index.LoadArticleIndex(); }
};

TEST(ArticleIndex, EndsAtTheFirstRecordWithoutTheSignatureOrWithoutRoom) {
  struct Case {
    std::string name;
    std::vector<std::uint8_t> file;
    int count;
  };
  // The cases with a signed record after an unsigned one show that loading stops at the gap and
  // does not skip over it.
  std::vector<Case> cases = {
      {"first record unsigned", Records({false, true}, 0), 0},
      {"three records and 50 bytes", Records({true, true, true}, 50), 3},
      {"250 bytes, both records signed", Records({true, true}, 38), 2},
      {"250 bytes, second unsigned", Records({true, false}, 38), 1},
      {"records 0 to 4, then an unsigned one, then a signed one", Records({true, true, true, true, true, false, true}, 0),
       5},
      {"a signed record cut short", [] {
         // The second record has its signature but only 105 of its 106 bytes, so it does not
         // count.
         auto f = Records({true}, 0);
         const auto r = Record(true);
         f.insert(f.end(), r.begin(), r.begin() + 105);
         return f;
       }(),
       1},
      {"an empty file", {}, 0},
  };
  // A signature one byte off, whichever byte, is none.
  for (std::size_t i = 0; i < record_layout::kSignature.size(); ++i) {
    // The third record stays signed, so a count of 1 also proves that nothing after the damaged
    // record is taken. Flipping one bit makes sure the byte differs, whatever its value was.
    auto file = Records({true, true, true}, 0);
    file[record_layout::kBytes + i] ^= 0x40;
    cases.push_back({"the second record's signature off in byte " + std::to_string(i), file, 1});
  }
  for (const auto& c : cases) {
    const auto dir = testing::FreshDirectory("ends");
    testing::WriteDataFile(dir, c.file);
    Loaded loaded(dir);
    EXPECT_EQ(loaded.index.ArticleCount(), c.count) << c.name;
  }
}

// The writer keeps the byte after the index from starting a signature.
TEST(ArticleIndex, ABodyThatBeginsWithTheSignatureIsNotTakenForARecord) {
  const auto dir = testing::FreshDirectory("lookalike");
  auto article = Article("ART");
  // This body follows the index directly, where the loader would look for a third record.
  std::ranges::copy(record_layout::kSignature, article.body.begin());
  testing::WriteIssue(dir, {article, Article("EDIT")});
  Loaded loaded(dir);
  EXPECT_EQ(loaded.index.ArticleCount(), 2);
  // The two records take 212 bytes and the writer adds one byte after them, so the first body
  // starts at 213.
  EXPECT_EQ(loaded.index.Record(0).Offset(), 2 * 106 + 1);
}

TEST(ArticleIndex, AnEmptyIndexFindsNothing) {
  const auto dir = testing::FreshDirectory("empty");
  testing::WriteIssue(dir, {});
  Loaded loaded(dir);
  EXPECT_EQ(loaded.index.ArticleCount(), 0);
  for (const char* word : {"ABOUT", "EDIT", "PAST", "INTER", "ART", "TUT", "ANS", ""}) {
    EXPECT_EQ(loaded.index.FindArticleByKind(word), -1) << word;
    EXPECT_EQ(loaded.index.CountArticlesOfKind(word), 0) << word;
  }
}

// More records than the 8-bit lists can number: the first 256 are loaded.
TEST(ArticleIndex, LoadsAtMostTheFirst256Records) {
  const auto dir = testing::FreshDirectory("many");
  // Index 255 is the last that fits in 8 bits, so the two odd kinds stand on either side of the
  // limit: EDIT must be found and PAST must not. Of the 256 loaded records one is EDIT, which
  // leaves 255 of kind TUT.
  std::vector<FixtureArticle> articles(300, Article("TUT"));
  articles[255] = Article("EDIT");
  articles[256] = Article("PAST");
  testing::WriteIssue(dir, articles);
  Loaded loaded(dir);
  EXPECT_EQ(loaded.index.ArticleCount(), 256);
  EXPECT_EQ(loaded.index.FindArticleByKind("EDIT"), 255);
  EXPECT_EQ(loaded.index.FindArticleByKind("PAST"), -1) << "record 256 is never loaded";
  EXPECT_EQ(loaded.index.CountArticlesOfKind("TUT"), 255) << "records 0 to 254";
}

// 256 does not fit in 8 bits and would come out as 0, which a caller would take for no articles at
// all. The count therefore stays at its highest value.
TEST(ArticleIndex, CountsAt255WhenAll256Match) {
  const auto dir = testing::FreshDirectory("full");
  testing::WriteIssue(dir, std::vector<FixtureArticle>(256, Article("ART")));
  Loaded loaded(dir);
  EXPECT_EQ(loaded.index.CountArticlesOfKind("ART"), 255) << "never wraps to 0";
}

TEST(ArticleIndex, KindsMatchByContainmentAfterUpperCasing) {
  const auto dir = testing::FreshDirectory("kinds");
  // The position in this list is the index expected below. "ARTUT" contains both ART and TUT, so
  // it counts for both and comes before "tutor" in the search for TUT. "EDI" is one letter short
  // of EDIT and matches none of the words.
  testing::WriteIssue(dir, {Article("ansi"), Article("PART"), Article("Edit"), Article("ARTUT"), Article("tutor"),
                            Article("EDI"), Article("xPASt"), Article("INTER"), Article("about")});
  Loaded loaded(dir);
  const ArticleIndex& index = loaded.index;
  EXPECT_EQ(index.FindArticleByKind("ANS"), 0);
  EXPECT_EQ(index.FindArticleByKind("ART"), 1) << "PART contains ART";
  EXPECT_EQ(index.FindArticleByKind("EDIT"), 2) << "EDI alone does not";
  EXPECT_EQ(index.FindArticleByKind("TUT"), 3);
  EXPECT_EQ(index.FindArticleByKind("PAST"), 6);
  EXPECT_EQ(index.FindArticleByKind("INTER"), 7);
  EXPECT_EQ(index.FindArticleByKind("ABOUT"), 8);
  EXPECT_EQ(index.CountArticlesOfKind("ART"), 2) << "PART and ARTUT";
  EXPECT_EQ(index.CountArticlesOfKind("TUT"), 2) << "ARTUT and tutor";
  EXPECT_EQ(index.CountArticlesOfKind("ANS"), 1);
  EXPECT_EQ(index.CountArticlesOfKind("EDIT"), 1);
  // Stored kinds are compared in upper case, so callers must pass the word in capitals.
  EXPECT_EQ(index.FindArticleByKind("edit"), -1) << "the word itself is never upper-cased";
}

TEST(ArticleIndex, TheFirstMatchInFileOrderWins) {
  const auto dir = testing::FreshDirectory("first");
  testing::WriteIssue(dir, {Article("ART"), Article("EDIT", "first"), Article("EDIT", "second")});
  Loaded loaded(dir);
  EXPECT_EQ(loaded.index.FindArticleByKind("EDIT"), 1);
  EXPECT_EQ(loaded.index.Record(1).Title(), "first");
}

TEST(ArticleIndex, RecordsHoldTheirFieldsAsStored) {
  const auto dir = testing::FreshDirectory("fields");
  auto article = Article("EDIT", "The Title");
  // Twenty rows of 160 bytes and 10 bytes more, 3210 in all: the size must come back exact, not
  // rounded to whole rows.
  article.body.resize(20 * 160 + 10);
  testing::WriteIssue(dir, {Article("ART"), article});
  Loaded loaded(dir);
  const ArticleRecord& r = loaded.index.Record(1);
  EXPECT_EQ(r.Title(), "The Title");
  EXPECT_EQ(r.Author(), "an author");
  EXPECT_EQ(r.Category(), "a category");
  EXPECT_EQ(r.Kind(), "EDIT");
  // 212 bytes of index and 160 of the first body give 372. That body does not begin with the
  // signature, so no extra byte comes between.
  EXPECT_EQ(r.Offset(), 2 * 106 + 160) << "after the index and the first body";
  EXPECT_EQ(r.Size(), 20 * 160 + 10);
}

TEST(ArticleRecord, LengthBytesAboveTheFieldAreClampedAndIntegersAreSignedLittleEndian) {
  ArticleRecord r;
  // The fill shows where a clamped string ends, since every byte past a field is also an 'x'. It
  // also leaves the record without a signature.
  std::ranges::fill(r.bytes, 'x');
  // A length of 200 is cut to the title's 30 characters, and the kind's length of 6 to 5. Without
  // the clamp the text would run on into the next fields.
  r.bytes[record_layout::kTitle.offset] = 200;
  r.bytes[record_layout::kKind.offset] = 6;
  r.bytes[record_layout::kCategory.offset] = 0;
  const std::uint8_t offset[4] = {0x78, 0x56, 0x34, 0x12};
  // 0xFFFFFFFE read as a signed 32-bit number is -2.
  const std::uint8_t size[4] = {0xFE, 0xFF, 0xFF, 0xFF};
  std::ranges::copy(offset, r.bytes.begin() + record_layout::kOffset);
  std::ranges::copy(size, r.bytes.begin() + record_layout::kSize);
  EXPECT_EQ(r.Title(), std::string(30, 'x'));
  EXPECT_EQ(r.Kind(), "xxxxx");
  EXPECT_EQ(r.Category(), "");
  EXPECT_EQ(r.Offset(), 0x12345678);
  EXPECT_EQ(r.Size(), -2);
  EXPECT_FALSE(r.HasSignature());
}

TEST(ArticleIndex, AMissingFileResetsTheScreenShowsTheCursorAndSaysSo) {
  FolderMachine machine(testing::FreshDirectory("missing"));
  Display display(machine);
  ArticleIndex index(machine, display);
  // Characters and attributes alike are set to 0x41, so any cell the reset misses can be found
  // afterwards. The hidden cursor and row 12 likewise make sure that the state checked at the end
  // comes from the load.
  std::ranges::fill(machine.TextBuffer(), 0x41);
  display.HideCursor();
  machine.Bda().Write8(bda::kCursorRow, 12);
  try {
    index.LoadArticleIndex();
    FAIL() << "the program goes on without its data file";
  } catch (const ProgramHalt& halt) {
    // A missing data file is an ordinary halt with exit code 0, unlike the run-time errors that
    // DataFile raises.
    EXPECT_EQ(halt.cause, ProgramHalt::Cause::Halt);
    EXPECT_EQ(halt.exit_code, 0);
    EXPECT_EQ(halt.closing_line, "error, vesk.dat not found.");
  }
  EXPECT_FALSE(machine.Cursor().Hidden());
  const std::string text = testing::CellText(machine.Screen(), 1, 1, kColumns);
  // The message takes 26 of the 80 columns, which leaves 54 blanks.
  EXPECT_EQ(text, "error, vesk.dat not found." + std::string(54, ' ')) << "the rest of the screen is blank";
  EXPECT_EQ(machine.Bda().Read8(bda::kCursorRow), 1) << "CR LF ended the line";
  // Row 1 was compared above, so the search starts 160 bytes in, at row 2.
  EXPECT_EQ(std::count(machine.Screen().begin() + 160, machine.Screen().end(), 0x41), 0);
}

TEST(DataFile, FailuresAreRunTimeErrorsNamingTheOperationAndTheOffset) {
  const auto dir = testing::FreshDirectory("failures");
  testing::WriteDataFile(dir, std::vector<std::uint8_t>(300, 0));
  FolderMachine machine(dir);
  // Runs the operation and returns the closing line with the exit code in brackets, so one
  // comparison covers both. An operation that does not halt gives "no error" and fails the
  // comparison.
  auto error_of = [](auto&& operation) {
    try {
      operation();
    } catch (const ProgramHalt& halt) {
      EXPECT_EQ(halt.cause, ProgramHalt::Cause::RunError);
      return halt.closing_line + " (" + std::to_string(halt.exit_code) + ")";
    }
    return std::string("no error");
  };
  std::array<std::uint8_t, 16> bytes{};
  EXPECT_EQ(error_of([&] {
              DataFile file(machine, "ViewArticle");
              // Only 10 of the 300 bytes are left here, too few for a read of 16. The message
              // names the offset where the read began.
              file.Seek(290);
              file.Read(bytes);
            }),
            "Runtime error 100 at ViewArticle vesk.dat:290. (100)");
  EXPECT_EQ(error_of([&] {
              DataFile file(machine, "LoadFont");
              // A negative position fails in the seek itself, before any read.
              file.Seek(-5);
            }),
            "Runtime error 100 at LoadFont vesk.dat:-5. (100)");
  std::filesystem::remove(dir / "vesk.dat");
  EXPECT_EQ(error_of([&] { DataFile file(machine, "ViewArticle"); }), "Runtime error 2 at ViewArticle vesk.dat:0. (2)");
  // The same missing file gives an empty result here and no halt, so the caller can choose its own
  // ending.
  EXPECT_FALSE(DataFile::TryOpen(machine, "LoadArticleIndex").has_value());
}

}  // namespace
}  // namespace vesk
