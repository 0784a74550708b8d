// Screen transitions: the change from what the screen shows to a new 80x25 image,
// one step per vertical retrace. State: the scratch screen in which CopyRect
// composes its result, and the random source of effects 32 to 36, a xorshift
// generator that always starts from the same state (never from the clock).
#pragma once

#include <cstdint>
#include <span>

#include "platform/machine.h"

namespace vesk {

// Marsaglia's 32-bit xorshift (13, 17, 5): small, and the same sequence every run.
class TransitionRandom {
 public:
  // A whole number from 0 to n - 1.
  std::uint32_t Next(std::uint32_t n);
  friend bool operator==(const TransitionRandom&, const TransitionRandom&) = default;

 private:
  std::uint32_t state_ = 0x5645534B;  // "VESK"
};

class Transitions {
 public:
  explicit Transitions(Machine& machine) : machine_(machine) {}

  // Animates the screen toward `image`. Effects 0 to 31 are fixed animations (of
  // which 18, 19, 22, 23, 26, 27, 30 and 31 do nothing), 32 to 35 pick one of their
  // group's eight at random, 36 picks a group first; any other number does nothing.
  void PlayTransition(const ScreenBytes& image, std::uint8_t effect);

  // Copies the rectangle of columns first_column..last_column and rows
  // first_row..last_row of `source` to `destination` at (destination_column,
  // destination_row), all 1-based. The result is composed on the scratch screen and
  // written to the destination in one block, so a source that is the destination
  // itself is read as it was before the call. Cells outside the screen are skipped.
  void CopyRect(std::span<const std::uint8_t, kScreenBytes> source, std::span<std::uint8_t, kScreenBytes> destination,
                std::int16_t first_column, std::int16_t first_row, std::int16_t last_column, std::int16_t last_row,
                std::int16_t destination_column, std::int16_t destination_row);

  // The number of steps (and so of retraces) of an effect from 0 to 31, 0 for those
  // without animation.
  static int StepCount(std::uint8_t effect);

  const TransitionRandom& Random() const { return random_; }

 private:
  std::uint8_t ChooseEffect(std::uint8_t effect);

  Machine& machine_;
  ScreenBytes scratch_{};
  TransitionRandom random_;
};

}  // namespace vesk
