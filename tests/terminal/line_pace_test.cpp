// The line's speed as the terminal's writer meets it: woken when the next burst
// is there, a little late as a busy host wakes, it carries a tenth of its bits a
// second in bytes; left idle, it saves up no screenful to send at once.
#include <gtest/gtest.h>

#include <algorithm>

#include "frontends/terminal/line_pace.h"

namespace vesk {
namespace {

constexpr Nanos kSecond = 1'000'000'000;

TEST(LinePace, CarriesTenBitsAByteAtItsSpeedThoughWokenLate) {
  for (const int baud : {LinePace::kSlowest, 2400, 9600, LinePace::kFastest}) {
    LinePace line(baud);
    constexpr Nanos kRun = 20 * kSecond;
    Nanos now = kSecond;
    long long carried = 0;
    for (int wake = 0; now < kSecond + kRun; ++wake) {
      const std::size_t allowed = line.Allowed(now);
      line.Carried(allowed);
      carried += static_cast<long long>(allowed);
      now = line.NextBurst(1 << 20, now) + (wake % 4) * 1'000'000;  // up to 3 ms late
    }
    EXPECT_NEAR(static_cast<double>(carried) * LinePace::kBitsPerByte / 20.0, baud, baud * 0.02) << baud;
  }
}

TEST(LinePace, AnIdleLineSavesUpAFewHundredthsOfASecondAtMost) {
  for (const int baud : {LinePace::kSlowest, 2400, LinePace::kFastest}) {
    LinePace line(baud);
    line.Carried(line.Allowed(kSecond));
    const double saved = static_cast<double>(line.Allowed(61 * kSecond));
    EXPECT_GE(saved, 1) << baud;
    EXPECT_LE(saved, std::max(2.0, baud / 10.0 * 0.032 + 1)) << baud;
  }
}

}  // namespace
}  // namespace vesk
