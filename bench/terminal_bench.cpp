// The terminal's output: bytes written per frame for a fade, a full 80-step
// transition and an article scrolled row by row, beside the least a diff could
// write (each changed cell's glyph and the colour changes along them, cursor
// moves free). Counters: bytes_per_frame, least_per_frame, ratio (goal: 1.3 at
// most); the time is the encoder's per frame.
#include <benchmark/benchmark.h>

#include "frontends/terminal/screen_encoder.h"
#include "tests/terminal/terminal_frames.h"

namespace vesk {
namespace {

void EncodeFrames(benchmark::State& state, const testing::FrameSequence& frames, ColourMode mode) {
  std::size_t least = 0;
  for (std::size_t i = 1; i < frames.size(); ++i) least += testing::LeastDiffBytes(frames[i - 1], frames[i], mode);
  std::size_t written = 0, count = 0, runs = 0;
  for (auto _ : state) {
    ++runs;
    ScreenEncoder encoder(mode);
    std::string bytes;
    encoder.Encode(frames.front(), {}, bytes);
    for (std::size_t i = 1; i < frames.size(); ++i) {
      bytes.clear();
      encoder.Encode(frames[i], {}, bytes);
      benchmark::DoNotOptimize(bytes.data());
      written += bytes.size();
      ++count;
    }
  }
  const double frames_run = static_cast<double>(count);
  state.counters["bytes_per_frame"] = static_cast<double>(written) / frames_run;
  state.counters["least_per_frame"] = static_cast<double>(least * runs) / frames_run;
  state.counters["ratio"] = static_cast<double>(written) / static_cast<double>(least * runs);
  state.SetItemsProcessed(static_cast<std::int64_t>(count));
}

constexpr ColourMode kModes[] = {ColourMode::TrueColour, ColourMode::Palette256, ColourMode::Palette16};

void BM_FadeIn(benchmark::State& state) {
  const ColourMode mode = kModes[state.range(0)];
  EncodeFrames(state, testing::FadeInFrames(mode), mode);
}
// Arguments: the effect (0 a horizontal scroll, 4 a slide, 2 a vertical scroll,
// 13 a wipe) and the colour form.
void BM_Transition(benchmark::State& state) {
  const ColourMode mode = kModes[state.range(1)];
  EncodeFrames(state, testing::TransitionFrames(mode, static_cast<std::uint8_t>(state.range(0))), mode);
}
void BM_ArticleScroll(benchmark::State& state) {
  const ColourMode mode = kModes[state.range(0)];
  EncodeFrames(state, testing::ArticleScrollFrames(mode), mode);
}

// Argument: 0 24-bit colour, 1 the 256 colours, 2 the 16.
BENCHMARK(BM_FadeIn)->DenseRange(0, 2);
BENCHMARK(BM_Transition)->ArgsProduct({{0, 4, 2, 13}, {0, 1, 2}});
BENCHMARK(BM_ArticleScroll)->DenseRange(0, 2);

}  // namespace
}  // namespace vesk
