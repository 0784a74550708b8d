#include "tests/support/mod_builder.h"

#include <algorithm>
#include <array>
#include <fstream>

namespace vesk::testing {
namespace {

constexpr int kRows = 64;
constexpr int kSampleBytes = 32;  // one period of the square wave

struct Layout {
  std::string_view signature;
  int channels;
};
constexpr std::array<Layout, 8> kLayouts{{{"M.K.", 4}, {"M!K!", 4}, {"FLT4", 4}, {"4CHN", 4},
                                          {"6CHN", 6}, {"FLT8", 8}, {"OCTA", 8}, {"8CHN", 8}}};

void PutWord(std::vector<std::uint8_t>& out, int value) {
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
}

void PutText(std::vector<std::uint8_t>& out, std::string_view text, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i) out.push_back(i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0);
}

// Sample 1: the square wave, looped whole, full volume; the others empty.
void PutSampleHeaders(std::vector<std::uint8_t>& out, int samples) {
  for (int s = 1; s <= samples; ++s) {
    const bool square = s == 1;
    PutText(out, square ? "square" : "", 22);
    PutWord(out, square ? kSampleBytes / 2 : 0);
    out.push_back(0);                        // finetune
    out.push_back(square ? 64 : 0);          // volume
    PutWord(out, 0);                         // loop start, words
    PutWord(out, square ? kSampleBytes / 2 : 1);  // loop length, words
  }
}

// One pattern: the note with sample 1 on the first `voices` channels of row 0
// (none for period 0).
void PutPattern(std::vector<std::uint8_t>& out, int channels, int voices, std::uint16_t period) {
  for (int row = 0; row < kRows; ++row) {
    for (int channel = 0; channel < channels; ++channel) {
      const bool note = row == 0 && channel < voices && period != 0;
      out.push_back(note ? static_cast<std::uint8_t>(period >> 8) : 0);
      out.push_back(note ? static_cast<std::uint8_t>(period & 0xFF) : 0);
      out.push_back(note ? 0x10 : 0);  // sample 1 in the high nibble, no effect
      out.push_back(0);
    }
  }
}

// The channel count a signature stands for.
int ModChannels(std::string_view signature) {
  const auto* layout = std::ranges::find(kLayouts, signature, &Layout::signature);
  return layout == kLayouts.end() ? 4 : layout->channels;
}

}  // namespace

std::vector<std::uint8_t> MakeModule(const ModSpec& spec) {
  const bool has_signature = !spec.signature.empty();
  // FLT8 keeps its eight channels as two four-channel patterns side by side.
  const bool pattern_pairs = spec.signature == "FLT8";
  const int stored_channels = pattern_pairs ? 4 : ModChannels(spec.signature);
  const int orders = static_cast<int>(spec.periods.size());
  std::vector<std::uint8_t> out;
  PutText(out, "vesk test", 20);
  PutSampleHeaders(out, has_signature ? 31 : 15);
  out.push_back(static_cast<std::uint8_t>(orders));
  out.push_back(has_signature ? spec.restart : 120);  // Soundtracker keeps 120 there
  for (int i = 0; i < 128; ++i) {
    const int pattern = i < orders ? i * (pattern_pairs ? 2 : 1) : 0;
    out.push_back(static_cast<std::uint8_t>(pattern));
  }
  if (has_signature) PutText(out, spec.signature, 4);
  for (const std::uint16_t period : spec.periods) {
    PutPattern(out, stored_channels, spec.voices, period);
    if (pattern_pairs) PutPattern(out, stored_channels, spec.voices - 4, period);
  }
  for (int i = 0; i < kSampleBytes; ++i) out.push_back(i < kSampleBytes / 2 ? 0x40 : 0xC0);
  return out;
}

void WriteModule(const std::filesystem::path& file, const ModSpec& spec) {
  const auto bytes = MakeModule(spec);
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                             static_cast<std::streamsize>(bytes.size()));
}

}  // namespace vesk::testing
