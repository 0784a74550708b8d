/*
 * Turns a Song into module bytes in the order a player reads them: title, sample headers, position
 * list, tag, patterns, sample data. WriteMod works on its own copy of the song, because PutTiming
 * has to add effects to the first row before PatternBytes encodes it. Samples are synthesised
 * before the first header is written, since a header holds its sample's length.
 */
#include "tools/modgen/mod_writer.h"

#include <algorithm>
#include <array>

#include "tools/modgen/synth.h"

namespace vesk::modgen {
namespace {

// Indexed by note number; an octave up halves the period (856, 428, 214), and the largest still
// fits the 12 bits PutCell has for it.
constexpr std::array<int, kNoteCount> kPeriods = {
    856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,  // C-1 ..
    428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,  // C-2 ..
    214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113,  // C-3 ..
};
constexpr int kMaxPositions = 128;
constexpr int kMaxPatterns = 64;
// The header counts a sample in 16-bit words, so 65535 words of two bytes is the longest it can
// state.
constexpr std::size_t kMaxSampleBytes = 131070;

using Bytes = std::vector<std::uint8_t>;

void PutText(Bytes& out, const std::string& text, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i) out.push_back(i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0);
}

// Big-endian word, as the Amiga stored it.
void PutWord(Bytes& out, int value) {
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
}

// Makes 30 bytes. Both pointers are null for a slot that carries only text, which then has length
// and volume 0; a real sample's byte counts are halved into words.
void PutSampleHeader(Bytes& out, const std::string& name, const Instrument* in, const SampleData* s) {
  PutText(out, name, kSampleNameWidth);
  PutWord(out, s ? int(s->data.size() / 2) : 0);
  out.push_back(0);                                    // finetune
  out.push_back(static_cast<std::uint8_t>(in ? in->volume : 0));
  PutWord(out, s ? s->loop_start / 2 : 0);
  PutWord(out, s && s->loop_length > 0 ? s->loop_length / 2 : 1);  // 1 word: no loop
}

// The sample number is split over bytes 0 and 2 around the period: sample 17, note 12 (period 428,
// 0x1AC), effect C with 40 gives 11 AC 1C 28 in hex. A negative note writes period 0, no new note.
void PutCell(Bytes& out, const Cell& c) {
  const int period = c.note >= 0 ? NotePeriod(c.note) : 0;
  out.push_back(static_cast<std::uint8_t>((c.sample & 0xF0) | (period >> 8)));
  out.push_back(static_cast<std::uint8_t>(period & 0xFF));
  out.push_back(static_cast<std::uint8_t>(((c.sample & 0x0F) << 4) | (c.effect & 0x0F)));
  out.push_back(static_cast<std::uint8_t>(c.param));
}

Bytes PatternBytes(const Song& song, std::size_t first_row) {
  Bytes out;
  for (int r = 0; r < kPatternRows; ++r)
    for (const Cell& c : song.rows[first_row + r]) PutCell(out, c);
  return out;
}

// Speed and tempo go into the first row as Fxx effects, in cells left free.
bool PutTiming(Song& song, std::string& error) {
  int placed = 0;
  const std::array<int, 2> values = {song.speed, song.tempo};
  for (Cell& c : song.rows.front()) {
    if (placed == 2) break;
    // An arpeggio has effect 0 too, so the cell counts as free only when its parameter is 0 as
    // well.
    if (c.effect != 0 || c.param != 0) continue;
    c.effect = 0xF;
    c.param = values[placed++];
  }
  if (placed < 2) error = "the first row needs two cells without an effect for speed and tempo";
  return placed == 2;
}

}  // namespace

int NotePeriod(int note) { return kPeriods[note]; }

Bytes WriteMod(const Song& source, std::string& error) {
  Song song = source;
  if (song.rows.empty() || song.rows.size() % kPatternRows != 0) {
    error = "the song must be a whole number of 64-row patterns";
    return {};
  }
  if (song.instruments.size() + song.texts.size() > kSampleSlots) {
    error = "the samples and texts need more than 31 slots";
    return {};
  }
  // Because this changes the first row, a pattern repeated later no longer equals the one at
  // position 0: order A A is stored as two patterns.
  if (!PutTiming(song, error)) return {};
  std::vector<SampleData> samples;
  for (const Instrument& in : song.instruments) {
    samples.push_back(Synthesise(in));
    if (samples.back().data.size() > kMaxSampleBytes) {
      error = "sample " + in.name + " is too long";
      return {};
    }
  }
  // Each distinct pattern once, numbered by its place; at most 64, so a search will do.
  std::vector<Bytes> patterns;
  std::vector<int> order;
  for (std::size_t row = 0; row < song.rows.size(); row += kPatternRows) {
    Bytes p = PatternBytes(song, row);
    const auto it = std::ranges::find(patterns, p);
    // On a miss this is patterns.size(), the number the new pattern gets from the push_back below,
    // so numbers stay dense.
    order.push_back(int(it - patterns.begin()));
    if (it == patterns.end()) patterns.push_back(std::move(p));
  }
  if (order.size() > kMaxPositions || patterns.size() > kMaxPatterns) {
    error = "the song has more than 128 positions or 64 distinct patterns";
    return {};
  }
  Bytes out;
  PutText(out, song.title, kTitleWidth);
  const std::size_t instruments = song.instruments.size();
  for (std::size_t k = 0; k < kSampleSlots; ++k) {
    if (k < instruments) PutSampleHeader(out, song.instruments[k].name, &song.instruments[k], &samples[k]);
    else PutSampleHeader(out, k - instruments < song.texts.size() ? song.texts[k - instruments] : "", nullptr, nullptr);
  }
  out.push_back(static_cast<std::uint8_t>(order.size()));
  out.push_back(127);  // restart byte, as ProTracker writes it
  for (int i = 0; i < kMaxPositions; ++i) out.push_back(static_cast<std::uint8_t>(i < int(order.size()) ? order[i] : 0));
  PutText(out, "M.K.", 4);
  for (const Bytes& p : patterns) out.insert(out.end(), p.begin(), p.end());
  for (const SampleData& s : samples)
    for (std::int8_t b : s.data) out.push_back(static_cast<std::uint8_t>(b));
  return out;
}

}  // namespace vesk::modgen
