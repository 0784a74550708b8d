// Small MOD modules built in memory for the music tests: one looped square-wave
// sample played by one note on the first channel of each pattern, in any of the
// ProTracker family's layouts (15 samples without a signature, or 31 samples with
// the signature that also gives the channel count).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace vesk::testing {

struct ModSpec {
  std::string_view signature;  // empty: a 15-sample module without one
  // One pattern for each, played in this order: its note's Amiga period (428 is C-2).
  std::vector<std::uint16_t> periods{428};
  int voices = 1;              // channels that play the note, from the first
  std::uint8_t restart = 127;  // the module's own restart position byte (31 samples only)
};

// Periods a second apart in pitch: 428 sounds at about 259 Hz, 214 at about 518 Hz.
inline constexpr std::uint16_t kLowNote = 428;
inline constexpr std::uint16_t kHighNote = 214;
// Each pattern lasts 64 rows at speed 6 and 125 BPM.
inline constexpr double kPatternSeconds = 7.68;

std::vector<std::uint8_t> MakeModule(const ModSpec& spec);
void WriteModule(const std::filesystem::path& file, const ModSpec& spec);

}  // namespace vesk::testing
