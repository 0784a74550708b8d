// Reading back what the music wrote: a WAV file's samples, and the loudness and
// pitch of a stretch of them, enough to tell silence and the test modules' two
// notes apart.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace vesk::testing {

struct WavSound {
  int rate_hz = 0;
  int channels = 0;
  std::vector<std::int16_t> samples;  // interleaved
  std::size_t Frames() const { return channels ? samples.size() / channels : 0; }
  // The left channel from `first` second for `seconds` seconds.
  std::vector<std::int16_t> Left(double first, double seconds) const;
};

// Throws when the file is no 16-bit PCM WAV file whose lengths match its bytes.
WavSound ReadWav(const std::filesystem::path& file);

int Peak(std::span<const std::int16_t> mono);
// Sign changes per second: about twice the frequency of a plain tone.
double ZeroCrossingsPerSecond(std::span<const std::int16_t> mono, int rate_hz);

// What a stretch of the test modules' sound is: silence, the low note or the high one.
enum class Heard { Silence, Low, High };
Heard Classify(std::span<const std::int16_t> mono, int rate_hz);

}  // namespace vesk::testing
