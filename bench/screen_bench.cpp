// The screen layer's hot paths, each against the 14.3 ms of one retrace: a fade
// step (256 DAC entries read back and written through the ports) and a
// transition step (the CopyRect calls of one step of each effect group).
#include <benchmark/benchmark.h>

#include "platform/os/folder_machine.h"
#include "screen/display.h"
#include "screen/transitions.h"
#include "tests/support/manual_frontend.h"

namespace vesk {
namespace {

struct Rig {
  Rig() { machine.Attach(host); }
  testing::ManualFrontend host;
  FolderMachine machine{"."};
  Display display{machine};
};

// One whole fade is 64 steps; the counter is steps per second of CPU.
void FadeStep(benchmark::State& state) {
  Rig rig;
  rig.display.SavePalette();
  for (auto _ : state) {
    rig.display.FadeOut();
    rig.display.FadeIn();
  }
  state.counters["steps"] = benchmark::Counter(static_cast<double>(state.iterations()) * 128, benchmark::Counter::kIsRate);
}
BENCHMARK(FadeStep);

// Effect 0 (two copies a step, 80 steps), 16 (four copies a step, 40 steps).
void TransitionStep(benchmark::State& state) {
  Rig rig;
  Transitions transitions(rig.machine);
  ScreenBytes image{};
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 7);
  const auto effect = static_cast<std::uint8_t>(state.range(0));
  const int steps = Transitions::StepCount(effect);
  for (auto _ : state) {
    transitions.PlayTransition(image, effect);
    benchmark::DoNotOptimize(rig.machine.Screen().data());
  }
  state.counters["steps"] = benchmark::Counter(static_cast<double>(state.iterations()) * steps, benchmark::Counter::kIsRate);
}
BENCHMARK(TransitionStep)->Arg(0)->Arg(16);

}  // namespace
}  // namespace vesk
