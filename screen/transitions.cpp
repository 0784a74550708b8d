/*
 * Plays a transition by looking its number up in a table and running the listed rectangle copies
 * once per step. ChooseEffect first turns a group number into one of its members, then
 * PlayTransition computes each copy's coordinates from the step's counter p and hands them to
 * CopyRect. Copies marked Screen read the live text buffer, so they build on what earlier steps
 * and copies left there, and their order within an effect matters.
 */
#include "screen/transitions.h"

#include <algorithm>
#include <array>

#include "platform/cell.h"

namespace vesk {
namespace {

// A coordinate of a step: constant + a * p + b * q, where p is the step's counter
// and q = 81 - p its mirror in the two-sided effects.
struct Term {
  int constant = 0;
  int p_factor = 0;
  int q_factor = 0;
  // Must stay implicit: the table mixes plain numbers with P and Q as arguments.
  constexpr Term(int c) : constant(c) {}  // a plain number
  constexpr Term(int c, int a, int b) : constant(c), p_factor(a), q_factor(b) {}
  constexpr std::int16_t At(int p) const {
    return static_cast<std::int16_t>(constant + p_factor * p + q_factor * (81 - p));
  }
};
constexpr Term P{0, 1, 0};
constexpr Term Q{0, 0, 1};
constexpr Term operator+(Term t, int c) { return {t.constant + c, t.p_factor, t.q_factor}; }
// Negates both factors: 81 - P has constant 81 and p_factor -1, so it gives 80 at p = 1 and 1 at p
// = 80.
constexpr Term operator-(int c, Term t) { return {c - t.constant, -t.p_factor, -t.q_factor}; }

enum class Layer : std::uint8_t { None, Screen, New };
constexpr Layer S = Layer::Screen;
constexpr Layer N = Layer::New;

struct Copy {
  Layer from = Layer::None;
  Term first_column = 0, first_row = 0, last_column = 0, last_row = 0, to_column = 0, to_row = 0;
};
// Whole-height columns and whole-width rows, as the effects move them.
constexpr Copy Cols(Layer from, Term first, Term last, Term to_column) { return {from, first, 1, last, 25, to_column, 1}; }
constexpr Copy Col(Layer from, Term column, Term to_column) { return Cols(from, column, column, to_column); }
constexpr Copy Rows(Layer from, Term first, Term last, Term to_row) { return {from, 1, first, 80, last, 1, to_row}; }
constexpr Copy Row(Layer from, Term row, Term to_row) { return Rows(from, row, row, to_row); }

enum class Count : std::uint8_t { Up, Down };  // p = 1 .. steps, or steps .. 1

struct Effect {
  std::uint8_t number;
  std::uint8_t steps;
  Count count;
  std::array<Copy, 4> copies;  // in order; unused ones come from Layer::None
};

// Effect 0 at p = 1 moves columns 2 to 80 one to the left, then puts the new image's column 1 at
// 80; in the other order the fresh column would be shifted too and stand at both 79 and 80. A
// range whose last is below its first copies nothing, as 2 to P does at p = 1.
constexpr std::array<Effect, 24> kEffects = {{
    // Scrolls: the old screen is pushed out as the new one comes in.
    {0, 80, Count::Up, {Cols(S, 2, 80, 1), Col(N, P, 80)}},
    {1, 80, Count::Down, {Cols(S, 1, 79, 2), Col(N, P, 1)}},
    {2, 25, Count::Up, {Rows(S, 2, 25, 1), Row(N, P, 25)}},
    {3, 25, Count::Down, {Rows(S, 1, 24, 2), Row(N, P, 1)}},
    // Slides: the new screen moves in over the old one.
    {4, 80, Count::Up, {Cols(N, 1, P, 81 - P)}},
    {5, 80, Count::Down, {Cols(N, P, 80, 1)}},
    {6, 25, Count::Up, {Rows(N, 1, P, 26 - P)}},
    {7, 25, Count::Down, {Rows(N, P, 25, 1)}},
    // Uncovers: the old screen moves away from over the new one.
    {8, 80, Count::Down, {Cols(S, 2, P, 1), Col(N, P, P)}},
    {9, 80, Count::Up, {Cols(S, P, 79, P + 1), Col(N, P, P)}},
    {10, 25, Count::Down, {Rows(S, 2, P, 1), Row(N, P, P)}},
    {11, 25, Count::Up, {Rows(S, P, 24, P + 1), Row(N, P, P)}},
    // Wipes.
    {12, 80, Count::Down, {Col(N, P, P)}},
    {13, 80, Count::Up, {Col(N, P, P)}},
    {14, 25, Count::Down, {Row(N, P, P)}},
    {15, 25, Count::Up, {Row(N, P, P)}},
    // The two-sided ones, about the line between columns 40 and 41.
    {16, 40, Count::Up, {Cols(S, 2, 40, 1), Cols(S, 41, 79, 42), Col(N, P, 40), Col(N, Q, 41)}},
    {17, 40, Count::Down, {Cols(S, 1, 40, 2), Cols(S, 42, 80, 41), Col(N, P, 1), Col(N, Q, 80)}},
    {20, 40, Count::Up, {Cols(N, 1, P, 41 - P), Cols(N, Q, 80, 41)}},
    {21, 40, Count::Down, {Cols(N, P, 40, 1), Cols(N, 41, Q, 121 - Q)}},
    {24, 40, Count::Down, {Cols(S, 2, P, 1), Cols(S, Q, 79, Q + 1), Cols(N, P, Q, P)}},
    {25, 40, Count::Up, {Cols(S, P, 39, P + 1), Cols(S, 42, Q, 41), Col(N, P, P), Col(N, Q, Q)}},
    {28, 40, Count::Up, {Col(N, P, P), Col(N, Q, Q)}},
    {29, 40, Count::Down, {Col(N, P, P), Col(N, Q, Q)}},
}};

// The eight effects of each random group 32 to 35, two of them without animation.
constexpr std::array<std::array<std::uint8_t, 8>, 4> kRandomGroups = {{
    {6, 7, 4, 5, 21, 20, 23, 22},
    {10, 11, 8, 9, 25, 24, 27, 26},
    {14, 15, 12, 13, 29, 28, 31, 30},
    {2, 3, 0, 1, 17, 16, 19, 18},
}};
constexpr std::uint8_t kFirstGroup = 32;
constexpr std::uint8_t kAnyGroup = 36;
// The group that effect 36 takes for a random 0 to 3.
constexpr std::array<std::uint8_t, 4> kGroupOfAny = {34, 32, 33, 35};

// The numbers have gaps, so they are no index: effect 20 is at index 18. Null for a number not in
// the table.
const Effect* FindEffect(std::uint8_t number) {
  const auto* it = std::ranges::find(kEffects, number, &Effect::number);
  return it == kEffects.end() ? nullptr : it;
}

bool OnScreen(int column, int row) { return column >= 1 && column <= kColumns && row >= 1 && row <= kRows; }

}  // namespace

std::uint32_t TransitionRandom::Next(std::uint32_t n) {
  // The state starts nonzero and these shifts never turn a nonzero state into 0, where the
  // sequence would stick. n must not be 0.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_ % n;
}

// Draws nothing, so the group numbers 32 to 36 give 0 as well, though the effect they choose may
// have steps.
int Transitions::StepCount(std::uint8_t effect) {
  const Effect* found = FindEffect(effect);
  return found ? found->steps : 0;
}

std::uint8_t Transitions::ChooseEffect(std::uint8_t effect) {
  // Effect 36 takes two draws: a first draw of 1 gives group 32, and a second of 4 then gives
  // effect 21. Groups 32 to 35 take one draw and fixed effects none, so a fixed effect leaves the
  // random sequence where it was.
  if (effect == kAnyGroup) effect = kGroupOfAny[random_.Next(4)];
  if (effect >= kFirstGroup && effect - kFirstGroup < static_cast<int>(kRandomGroups.size())) {
    effect = kRandomGroups[effect - kFirstGroup][random_.Next(8)];
  }
  return effect;
}

void Transitions::PlayTransition(const ScreenBytes& image, std::uint8_t effect) {
  // The steps read this copy, so they show the same image even if the caller's array changes
  // during the waits.
  const ScreenBytes new_image = image;
  const Effect* played = FindEffect(ChooseEffect(effect));
  // A draw may land on an effect without animation, such as 23; the screen then stays and no
  // retrace is waited for.
  if (!played) return;
  const auto screen = machine_.TextBuffer();
  for (int step = 0; step < played->steps; ++step) {
    const int p = played->count == Count::Up ? step + 1 : played->steps - step;
    for (const Copy& copy : played->copies) {
      if (copy.from == Layer::None) break;
      const std::span<const std::uint8_t, kScreenBytes> source =
          copy.from == Layer::New ? std::span<const std::uint8_t, kScreenBytes>(new_image) : screen;
      CopyRect(source, screen, copy.first_column.At(p), copy.first_row.At(p), copy.last_column.At(p),
               copy.last_row.At(p), copy.to_column.At(p), copy.to_row.At(p));
    }
    machine_.WaitRetrace();
  }
}

void Transitions::CopyRect(std::span<const std::uint8_t, kScreenBytes> source,
                           std::span<std::uint8_t, kScreenBytes> destination, std::int16_t first_column,
                           std::int16_t first_row, std::int16_t last_column, std::int16_t last_row,
                           std::int16_t destination_column, std::int16_t destination_row) {
  // Starting from the destination keeps the cells outside the rectangle, as the whole screen is
  // written back at the end.
  std::ranges::copy(destination, scratch_.begin());
  for (int i = 0; i <= last_row - first_row; ++i) {
    for (int j = 0; j <= last_column - first_column; ++j) {
      const int from_column = first_column + j, from_row = first_row + i;
      const int to_column = destination_column + j, to_row = destination_row + i;
      if (!OnScreen(from_column, from_row) || !OnScreen(to_column, to_row)) continue;
      const int from = CellOffset(from_column - 1, from_row - 1), to = CellOffset(to_column - 1, to_row - 1);
      scratch_[to] = source[from];
      scratch_[to + 1] = source[from + 1];
    }
  }
  std::ranges::copy(scratch_, destination.begin());
}

}  // namespace vesk
