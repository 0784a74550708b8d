// The six modules the build writes for the issue, where they lie, and the
// yardstick both players' checks use to call a stretch of their sound silent.
// VESK_MODULE_DIR is the build's issue folder, set by the test target.
#pragma once

#include <cmath>
#include <cstdint>
#include <span>
#include <string>

namespace vesk::testing {

constexpr const char* kIssueModules[] = {"adsr", "adsr2", "free", "shades", "armani", "1"};

inline std::string IssueModulePath(const std::string& name) {
  return std::string(VESK_MODULE_DIR) + "/" + name + ".mod";
}

// Windows of this length are checked one by one: none may be silent.
constexpr int kSilenceWindowSeconds = 4;
// The RMS of 16-bit samples below which a window is silent: 300, about -40 dB
// under full scale.
constexpr double kSilentRms = 300.0;

inline double Rms(std::span<const std::int16_t> samples) {
  double sum = 0;
  for (std::int16_t v : samples) sum += double(v) * v;
  return samples.empty() ? 0.0 : std::sqrt(sum / double(samples.size()));
}

}  // namespace vesk::testing
