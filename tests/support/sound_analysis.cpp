/*
 * Turns a WAV file into samples and judges what they sound like. ReadWav checks the header and
 * fills a WavSound, Left cuts a mono stretch out of it, and Classify names that stretch from its
 * peak and its rate of sign changes.
 */
#include "tests/support/sound_analysis.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace vesk::testing {
namespace {

// Goes from the highest byte down: 0x44 0xAC gives 0xAC44, 44100. A read past the end throws.
std::uint32_t Little(const std::vector<std::uint8_t>& bytes, std::size_t at, int width) {
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = value << 8 | bytes.at(at + static_cast<std::size_t>(i));
  return value;
}

}  // namespace

std::vector<std::int16_t> WavSound::Left(double first, double seconds) const {
  std::vector<std::int16_t> left;
  const auto begin = static_cast<std::size_t>(first * rate_hz);
  // The end is cut to the frames there are, so a stretch that starts beyond them comes back empty.
  const auto end = std::min(Frames(), static_cast<std::size_t>((first + seconds) * rate_hz));
  for (std::size_t f = begin; f < end; ++f) left.push_back(samples[f * static_cast<std::size_t>(channels)]);
  return left;
}

WavSound ReadWav(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  // The size is tested first because the fixed offsets after it need a whole 44-byte header.
  if (bytes.size() < 44 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF" ||
      std::string(bytes.begin() + 8, bytes.begin() + 16) != "WAVEfmt " || Little(bytes, 20, 2) != 1 ||
      Little(bytes, 34, 2) != 16 || std::string(bytes.begin() + 36, bytes.begin() + 40) != "data") {
    throw std::runtime_error("not a 16-bit PCM WAV file: " + file.string());
  }
  const std::uint32_t data_bytes = Little(bytes, 40, 4);
  // The RIFF length leaves out its own first 8 bytes, the data length the 44-byte header.
  if (Little(bytes, 4, 4) != bytes.size() - 8 || data_bytes != bytes.size() - 44) {
    throw std::runtime_error("WAV lengths do not match the file: " + file.string());
  }
  WavSound sound{static_cast<int>(Little(bytes, 24, 4)), static_cast<int>(Little(bytes, 22, 2)), {}};
  for (std::size_t at = 44; at + 1 < bytes.size(); at += 2) {
    sound.samples.push_back(static_cast<std::int16_t>(Little(bytes, at, 2)));
  }
  return sound;
}

int Peak(std::span<const std::int16_t> mono) {
  int peak = 0;
  for (const std::int16_t s : mono) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

double ZeroCrossingsPerSecond(std::span<const std::int16_t> mono, int rate_hz) {
  if (mono.size() < 2) return 0;
  int crossings = 0;
  // Zero counts as positive, so 5, 0, 5 has no crossing.
  for (std::size_t i = 1; i < mono.size(); ++i) crossings += (mono[i - 1] < 0) != (mono[i] < 0);
  return crossings * static_cast<double>(rate_hz) / static_cast<double>(mono.size());
}

Heard Classify(std::span<const std::int16_t> mono, int rate_hz) {
  if (Peak(mono) < 100) return Heard::Silence;
  // The low note's 259 Hz crosses about 518 times a second, the high one's 518 Hz about 1036; 780
  // lies between.
  return ZeroCrossingsPerSecond(mono, rate_hz) < 780 ? Heard::Low : Heard::High;
}

}  // namespace vesk::testing
