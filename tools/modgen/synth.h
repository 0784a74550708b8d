// The sample synthesiser: turns an Instrument into signed 8-bit sample data and
// its loop. Deterministic: the noise comes from a fixed linear congruential source.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/modgen/song.h"

namespace vesk::modgen {

struct SampleData {
  std::vector<std::int8_t> data;  // even length, at most 131070 bytes
  int loop_start = 0;             // in bytes, even
  int loop_length = 0;            // in bytes, 0 for a one-shot sample
};

// Melodic samples play at 8287 Hz at C-2, drums at 16574 Hz at C-3.
inline constexpr double kRateAtC2 = 8287.0;
inline constexpr double kRateAtC3 = 2 * kRateAtC2;

SampleData Synthesise(const Instrument& instrument);

}  // namespace vesk::modgen
