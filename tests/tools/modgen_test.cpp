// The score parser and the ProTracker writer on small songs of their own.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tools/modgen/mod_writer.h"
#include "tools/modgen/score.h"

namespace vesk::modgen {
namespace {

constexpr std::size_t kHeaderBytes = 1084;  // title, 31 samples, order, "M.K."
// 64 rows of 4 channels at 4 bytes a cell.
constexpr std::size_t kPatternBytes = 1024;

// Samples are numbered in the order they are declared, so kick is 1 and lead is 2 in the checks
// below.
const std::string kSamples =
    "sample kick kick decay=0.1 key=k\n"
    "sample lead square cycle=32\n";

// The two samples, pattern "a" with `line` as its channel 1, played once.
std::string Channel1Score(const std::string& line) { return kSamples + "pattern a\nch1 " + line + "\norder a\n"; }

// A failed parse is reported with the parser's message but does not stop the calling test.
Song Parse(const std::string& text) {
  Song song;
  std::string error;
  EXPECT_TRUE(ParseScore(text, song, error)) << error;
  return song;
}

// WriteMod signals failure by returning no bytes, with the reason in error.
std::vector<std::uint8_t> Write(const Song& song) {
  std::string error;
  auto bytes = WriteMod(song, error);
  EXPECT_FALSE(bytes.empty()) << error;
  return bytes;
}

TEST(ScoreTest, TokensFillThePatternAndRepeat) {
  const Song song = Parse(kSamples +
                          "pattern a\n"
                          "ch1 inst=lead step=2 vol=40 : C4 . - .\n"
                          "ch2 drums : k . . .\n"
                          "order a a\n");
  // Two patterns of 64 rows, laid out one after the other as the order plays them. Fatal, since
  // the loop below reads up to row 127.
  ASSERT_EQ(song.rows.size(), 128u);
  const Cell& first = song.rows[0][0];
  EXPECT_EQ(first.note, 12);  // C4 on a 32-sample cycle is ProTracker's C-2
  EXPECT_EQ(first.sample, 2);
  EXPECT_EQ(first.effect, 0xC);
  EXPECT_EQ(first.param, 40);
  // At step 2 the third token, the -, falls on row 4 and cuts the note by setting volume 0. Four
  // tokens make 8 rows, so C4 returns at row 8.
  EXPECT_EQ(song.rows[4][0].effect, 0xC);  // the cut
  EXPECT_EQ(song.rows[4][0].param, 0);
  EXPECT_EQ(song.rows[8][0].note, 12);     // the line repeats every 8 rows
  for (int row = 0; row < 128; row += 4) EXPECT_EQ(song.rows[row][1].sample, 1) << row;
  EXPECT_EQ(song.rows[0][2].effect, 0xC);  // a channel left out is cut
}

TEST(ScoreTest, ChordsHoldTheirArpeggioAndHeldNotesTheirVibrato) {
  const Song song = Parse(kSamples +
                          "phrase up : C4 E4\n"
                          "pattern a\n"
                          "ch1 inst=lead step=16 arp : A3m [ C4 ]2 G3s\n"
                          "ch2 inst=lead step=32 vib=34 : @up\n"
                          "order a\n");
  // The parameter holds the chord's two upper notes in semitones: 3 and 7 for minor, 4 and 7 for
  // the plain major, 5 and 7 for the s chord. It is on rows 0 and 15 alike, as the arpeggio has to
  // be repeated on each row to keep sounding.
  EXPECT_EQ(song.rows[0][0].param, 0x37);
  EXPECT_EQ(song.rows[15][0].param, 0x37);
  EXPECT_EQ(song.rows[16][0].param, 0x47);
  // The bracket plays C4 twice at step 16, on rows 16 and 32, which leaves G3s the rows from 48 to
  // 63.
  EXPECT_EQ(song.rows[32][0].note, 12);
  EXPECT_EQ(song.rows[63][0].param, 0x57);
  // Vibrato is checked on row 1, where the note from row 0 is held.
  EXPECT_EQ(song.rows[1][1].effect, 0x4);
  EXPECT_EQ(song.rows[1][1].param, 0x34);
  EXPECT_EQ(song.rows[32][1].note, 16);  // E4
}

TEST(ScoreTest, NotesCarryTheirRetriggerOrSampleOffsetAndHeldNotesTheirVolumeSlide) {
  const Song song = Parse(kSamples +
                          "pattern a\n"
                          "ch1 inst=lead step=32 retrig=3 : C4 D4\n"
                          "ch2 inst=lead step=32 offset=08 slide=02 : E4 -\n"
                          "ch3 inst=lead step=64 slide=40 : G4\n"
                          "order a\n");
  EXPECT_EQ(song.rows[0][0].effect, 0xE);
  // Effect E keeps its own command in the high nibble: 9 is retrigger and 3 the interval in ticks,
  // so retrig=3 becomes 93h.
  EXPECT_EQ(song.rows[0][0].param, 0x93);
  EXPECT_EQ(song.rows[32][0].param, 0x93);
  EXPECT_EQ(song.rows[0][1].effect, 0x9);
  EXPECT_EQ(song.rows[0][1].param, 0x08);
  EXPECT_EQ(song.rows[1][1].effect, 0xA);   // held: sliding down
  EXPECT_EQ(song.rows[1][1].param, 0x02);
  // The - at row 32 cut the note, so the held row after it carries no slide.
  EXPECT_EQ(song.rows[33][1].effect, 0);    // cut: nothing slides
  // A slide's high nibble goes up and its low nibble down, so 40h rises by 4 and the 02h above
  // falls by 2.
  EXPECT_EQ(song.rows[63][2].param, 0x40);  // sliding up to the end
}

TEST(ScoreTest, ABreakEndsItsPatternEarlyInAFreeChannel) {
  const Song song = Parse(kSamples +
                          "pattern a\n"
                          "ch1 inst=lead step=16 vol=30 : C4\n"
                          "ch2 drums : k . . .\n"
                          "break 48\n"
                          "pattern b\n"
                          "ch1 inst=lead step=64 : C4\n"
                          "order a b a\n");
  // The break sits on the last row played: "break 48" plays rows 0 to 47. It needs a cell whose
  // effect is free.
  EXPECT_EQ(song.rows[47][0].effect, 0xD);  // ch1 only holds its note there
  EXPECT_EQ(song.rows[47][0].param, 0);
  // The second a starts at row 128, after a and b, and needs its own break.
  EXPECT_EQ(song.rows[128 + 47][0].effect, 0xD);
  // A new C4 starts at row 48 and sets its volume of 30.
  EXPECT_EQ(song.rows[48][0].effect, 0xC);       // the rows after it stay as written
  EXPECT_NE(song.rows[64 + 47][0].effect, 0xD);  // b plays all of its rows
}

TEST(ScoreTest, EchoRepeatsItsSourceLateAndQuieterAcrossPatterns) {
  const Song song = Parse(kSamples +
                          "pattern a\n"
                          "ch1 inst=lead step=64 : C4\n"
                          "pattern b\n"
                          "ch1 inst=lead step=4 : [ . ]15 G4\n"
                          "ch2 echo=1,6,20\n"
                          "order b b\n");
  // The settings are source channel, delay in rows and volume. Fifteen held steps of 4 rows put G4
  // at row 60; 6 rows later is row 66, which is row 2 of the second b, so the echo has to cross
  // the pattern's end.
  const Cell& echo = song.rows[64 + 2][1];  // G4 at row 60 of the first b
  EXPECT_EQ(echo.note, 19);
  EXPECT_EQ(echo.sample, 2);
  EXPECT_EQ(echo.effect, 0xC);
  EXPECT_EQ(echo.param, 20);
}

// A title and the texts keep their inner spaces and punctuation; the texts
// name the empty slots after the samples, in order, a blank text a blank slot.
TEST(ScoreTest, TitleAndTextsAreTheRestOfTheirLinesAndTextsNameTheSlotsAfterTheSamples) {
  const Song song = Parse("title  armani's dream  \n" + kSamples + "text\ntext  by tick, of vesk\n" +
                          "pattern a\nch1 inst=lead step=64 : C4\nch2 inst=lead step=64 : C4\n"
                          "ch3 inst=lead step=64 : C4\norder a\n");
  EXPECT_EQ(song.title, "armani's dream");
  const auto bytes = Write(song);
  // Slots count from 1, so slot 4 is at 20 + 30 * 3 = 110. strnlen is needed because a name that
  // fills all 22 characters has no NUL after it.
  const auto name = [&](int slot) {
    const char* field = reinterpret_cast<const char*>(&bytes[20 + 30 * (slot - 1)]);
    return std::string(field, strnlen(field, 22));
  };
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data())), "armani's dream");
  EXPECT_EQ(name(2), "lead");
  // The bare "text" line takes slot 3 and leaves its name empty, which moves the credit to slot 4.
  EXPECT_EQ(name(3), "");
  EXPECT_EQ(name(4), "by tick, of vesk");
  EXPECT_EQ(bytes[20 + 30 * 3 + 22] << 8 | bytes[20 + 30 * 3 + 23], 0);  // a text's slot holds no sound
  EXPECT_EQ(name(5), "");
}

TEST(ScoreTest, GlidesKeepTheSampleAndItsVolume) {
  const Song song = Parse(Channel1Score("inst=lead step=32 porta=18 : C4 ~D4"));
  const Cell& glide = song.rows[32][0];
  EXPECT_EQ(glide.note, 14);
  // Sample 0 means no new sample: the one playing carries on at its current volume while effect 3
  // slides it to D4. Naming a sample would reset the volume.
  EXPECT_EQ(glide.sample, 0);
  EXPECT_EQ(glide.effect, 0x3);
  // The setting is read as hex, so porta=18 is 18h.
  EXPECT_EQ(glide.param, 0x18);
}

TEST(ScoreTest, RejectsWhatItCannotPlay) {
  struct Case {
    std::string score;
    // A part of the expected message, looked up with find, so the rest of the wording may change.
    std::string error;
  };
  std::string thirty_texts;
  // Thirty texts and the two samples ask for 32 slots, one more than a module has.
  for (int i = 0; i < 30; ++i) thirty_texts += "text hi\n";
  const Case cases[] = {
      {"pattern a\nch1 inst=lead : C4\norder a\n", "inst="},
      {Channel1Score("inst=lead step=3 : C4"), "not a divisor of 64"},
      {Channel1Score("inst=lead step=16 : C4 C4 C4 C4 C4"), "fill 80 rows"},
      {Channel1Score("inst=lead step=64 : C7"), "outside the three octaves"},
      {Channel1Score("inst=lead step=64 : H4"), "bad note H4"},
      {Channel1Score("inst=lead step=64 : A3m"), "chord outside an arp line"},
      {Channel1Score("drums step=64 : x"), "no drum plays x"},
      {Channel1Score("inst=lead step=32 : [ C4 ]"), "closing ]N"},
      {Channel1Score("inst=lead step=64 : @none"), "unknown phrase"},
      {Channel1Score("echo=1,2,3"), "bad channel setting"},
      {Channel1Score("inst=lead step=64 slide=23 : C4"), "bad channel setting slide=23"},
      {Channel1Score("inst=lead step=64 retrig=0 : C4"), "bad channel setting retrig=0"},
      {kSamples + "pattern a\nch1 inst=lead step=64 : C4\nbreak 64\norder a\n", "bad break"},
      {kSamples + "break 8\n", "bad break"},
      {kSamples + "order b\n", "unknown pattern b"},
      {kSamples + "sample pad organ\n", "unknown wave organ"},
      {kSamples + "sample pad saw cycle=48\n", "bad sample setting cycle=48"},
      {kSamples, "no order"},
      {"title\n", "unknown statement title"},
      // A module's fields hold 20 and 22 characters: a longer title or name is
      // refused, not cut.
      {"title vesk - shades of noise\n" + kSamples, "longer than a module's 20"},
      {kSamples + "text hello to everyone on the board\n", "longer than a sample name's 22"},
      {"sample twenty_three_characters kick\n", "longer than 22"},
      {kSamples + "text credits\nsample pad saw\n", "a sample after a text"},
      {kSamples + thirty_texts, "more than 31 samples"},
  };
  for (const Case& c : cases) {
    // Both are made anew for each case, so a message left by an earlier one can't satisfy the
    // search.
    Song song;
    std::string error;
    EXPECT_FALSE(ParseScore(c.score, song, error)) << c.score;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.score << " gave: " << error;
  }
}

TEST(ModWriterTest, WritesCellsAsProTrackerPacksThem) {
  Song song = Parse(kSamples +
                    "pattern a\nch1 inst=lead step=64 : C4\nch2 inst=lead step=64 : C4\n"
                    "ch3 inst=lead step=64 : C4\norder a\n");
  // Copies the last instrument up to slot 17, so that the sample number set below refers to one
  // that exists.
  song.instruments.resize(17, song.instruments.back());
  song.rows[0][0].sample = 17;  // the sample's high nibble goes beside the period
  song.rows[0][0].effect = 0xA;
  song.rows[0][0].param = 0x0F;
  const auto bytes = Write(song);
  const std::uint8_t* cell = &bytes[kHeaderBytes];
  // Sample 17 is 11h: its high nibble shares the first byte with the top of the period, and its
  // low nibble shares the third with the effect. With period 428, or 1ACh, and effect A the cell
  // is 11 AC 1A 0F.
  EXPECT_EQ(cell[0], 0x10 | (428 >> 8));
  EXPECT_EQ(cell[1], 428 & 0xFF);
  EXPECT_EQ(cell[2], 0x1A);
  EXPECT_EQ(cell[3], 0x0F);
  EXPECT_EQ(std::string(bytes.begin() + 1080, bytes.begin() + 1084), "M.K.");
  // Speed and tempo go into the first row's free cells, channels 2 and 3.
  EXPECT_EQ(cell[4 * 1 + 2] & 0x0F, 0xF);
  // Effect F sets speed for small values and tempo from 20h up, so 6 is ticks per row and 125 is
  // beats per minute. Channel 1 can't take either, as the test has given it an effect of its own.
  EXPECT_EQ(cell[4 * 1 + 3], 6);
  EXPECT_EQ(cell[4 * 2 + 3], 125);
  EXPECT_EQ(cell[4 * 3 + 2] & 0x0F, 0xC);  // channel 4, left out, is cut
}

TEST(ModWriterTest, EqualStretchesShareAPatternAndSamplesFollowThem) {
  const Song song = Parse(kSamples +
                          "pattern a\nch1 inst=lead step=64 : C4\nch2 inst=lead step=64 : C4\n"
                          "pattern b\nch1 inst=lead step=64 : D4\nch2 inst=lead step=64 : C4\n"
                          "order a b b a b\n");
  const auto bytes = Write(song);
  EXPECT_EQ(bytes[950], 5);  // song length
  const std::vector<int> order(bytes.begin() + 952, bytes.begin() + 957);
  // The first row of the song also holds speed and tempo, so the a at position 0 differs from the
  // one at position 3 and each needs its own pattern. The three b's are equal and share pattern 1.
  EXPECT_EQ(order, (std::vector<int>{0, 1, 1, 2, 1}));  // the first a carries the speed
  std::size_t sample_bytes = 0;
  // Lengths are in words, hence the doubling.
  for (int k = 0; k < 31; ++k) sample_bytes += 2u * (bytes[20 + 30 * k + 22] << 8 | bytes[20 + 30 * k + 23]);
  // The sample data starts after the 3 stored patterns, not after the 5 positions played.
  EXPECT_EQ(bytes.size(), kHeaderBytes + 3 * kPatternBytes + sample_bytes);
}

TEST(ModWriterTest, RefusesSongsTheFormatCannotHold) {
  std::string score = kSamples;
  // Volumes 0 to 64 on channel 2 make 65 patterns that all differ, one more than the format holds,
  // so sharing can't bring the number down.
  for (int p = 0; p < 65; ++p)
    score += "pattern p" + std::to_string(p) + "\nch1 inst=lead step=64 : C4\nch2 inst=lead step=64 vol=" +
             std::to_string(p) + " : C4\nch3 inst=lead step=64 : C4\n";
  score += "order";
  for (int p = 0; p < 65; ++p) score += " p" + std::to_string(p);
  // The score itself is valid and must parse; the refusal has to come from the writer.
  const Song song = Parse(score + "\n");
  std::string error;
  EXPECT_TRUE(WriteMod(song, error).empty());
  EXPECT_NE(error.find("64 distinct patterns"), std::string::npos);
}

}  // namespace
}  // namespace vesk::modgen
