#include "frontends/terminal/line_pace.h"

#include <algorithm>

namespace vesk {
namespace {

constexpr long long kTenSeconds = 10'000'000'000;  // a byte's ten bits, in nanoseconds a bit a second
constexpr long long kBurstMs = 16;                 // about a frame's worth of the line at a time

}  // namespace

LinePace::LinePace(int bits_per_second)
    : bits_per_second_(bits_per_second),
      burst_(static_cast<std::size_t>(std::max<long long>(bits_per_second * kBurstMs / (kBitsPerByte * 1000), 1))) {}

Nanos LinePace::TimeFor(long long bytes) const {
  return (bytes * kTenSeconds + bits_per_second_ - 1) / bits_per_second_;
}

Nanos LinePace::DoneWith(std::size_t bytes) const {
  return start_ + TimeFor(carried_ + static_cast<long long>(bytes));
}

// The bucket holds two bursts: the terminal is woken when one is there, and a
// wake that comes late by less than another loses none of the line's time.
std::size_t LinePace::Allowed(Nanos now) {
  const auto depth = static_cast<long long>(2 * burst_);
  if (start_ == kNever || CarriedBy(now) > carried_ + depth) {
    carried_ = 0;
    start_ = now - TimeFor(depth);
  }
  return static_cast<std::size_t>(std::max(CarriedBy(now) - carried_, 0LL));
}

long long LinePace::CarriedBy(Nanos now) const { return (now - start_) * bits_per_second_ / kTenSeconds; }

void LinePace::Carried(std::size_t bytes) {
  carried_ += static_cast<long long>(bytes);
  // Ten seconds' bytes at a time move the origin on, so that the sums stay small.
  while (carried_ >= bits_per_second_) {
    carried_ -= bits_per_second_;
    start_ += kTenSeconds;
  }
}

Nanos LinePace::NextBurst(std::size_t wanted, Nanos now) const {
  if (start_ == kNever) return now;
  return std::max(DoneWith(std::min(wanted, burst_)), now);
}

}  // namespace vesk
