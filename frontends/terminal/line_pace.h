// A serial line's speed on the terminal's writes (--baud): N bits a second, ten
// to a byte (start, eight data, stop), as a token bucket two small bursts deep,
// so that the terminal is woken a few dozen times a second at most and a line
// left idle does not save up a screenful to send at once. State: the
// bytes carried since a point on the steady clock, and the speed.
#pragma once

#include <cstddef>

#include "platform/types.h"

namespace vesk {

class LinePace {
 public:
  static constexpr int kSlowest = 300;
  static constexpr int kFastest = 115200;
  static constexpr int kBitsPerByte = 10;

  // `bits_per_second` from kSlowest to kFastest.
  explicit LinePace(int bits_per_second);

  // How many bytes the line takes at `now`; those written are then Carried.
  std::size_t Allowed(Nanos now);
  void Carried(std::size_t bytes);
  // When the line takes the next burst (or `wanted` bytes, if fewer): `now` or
  // later. The wait for it is the terminal's, so that it wakes once a burst.
  Nanos NextBurst(std::size_t wanted, Nanos now) const;

 private:
  // How long the line takes to carry `bytes`, rounded up.
  Nanos TimeFor(long long bytes) const;
  // When the line has carried `bytes` more than counted since `start_`.
  Nanos DoneWith(std::size_t bytes) const;
  // The bytes the line has carried by `now`, counted from `start_`.
  long long CarriedBy(Nanos now) const;

  long long bits_per_second_;
  std::size_t burst_;      // what a wake sends, in bytes: about 16 ms of the line
  Nanos start_ = kNever;   // the count's origin; kNever before the first write
  long long carried_ = 0;  // bytes since start_
};

}  // namespace vesk
