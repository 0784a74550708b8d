// The mixer's cost: a 4-channel module at 48 kHz stereo, mixed in the sound
// device's 1024-frame callbacks. Goal: under 1% of one core, so the counter
// audio_seconds (seconds of sound mixed per second of CPU) must stay above 100.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "sound/module_player.h"
#include "tests/support/mod_builder.h"

namespace vesk {
namespace {

constexpr int kRate = 48000;
constexpr std::size_t kCallbackFrames = 1024;

void MixFourChannelModule(benchmark::State& state, Interpolation interpolation) {
  const auto module = testing::MakeModule(
      {.signature = "M.K.", .periods = {testing::kLowNote, testing::kHighNote}, .voices = 4, .restart = 127});
  ModulePlayer player;
  player.SetFormat(kRate, interpolation);
  player.Load(module);
  player.SetPlaying(true);
  std::array<std::int16_t, kCallbackFrames * 2> callback{};
  for (auto _ : state) {
    for (std::size_t frames = 0; frames < kRate; frames += kCallbackFrames) {
      player.Render(callback);
      benchmark::DoNotOptimize(callback.data());
    }
  }
  // One second of sound per iteration.
  state.counters["audio_seconds"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(MixFourChannelModule, cubic, Interpolation::Cubic)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MixFourChannelModule, sinc, Interpolation::Sinc)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vesk
