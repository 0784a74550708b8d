// The tour of the sample issue recorded as a WebM clip (720x400, every retrace,
// VP9 lossless with the music as Opus), all in virtual time, as `vesk --record`
// makes it: the tour as the tests type it (about 18 s, a change on most
// retraces), and at a reader's pace, 2.8 s on each step's screen (a minute of
// clip). Goal: the minute in at most 6 s on one core (ten times faster than it
// plays), the median of five; run it pinned, as
//   taskset -c 2 build/clip_bench --benchmark_repetitions=5
// The counters give the clip's length and how many times faster than real time
// it was made.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "tests/record/recorded_run.h"
#include "tests/support/tour.h"

namespace vesk {
namespace {

void TourClip(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "vesk-bench-clip";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string keys = testing::TourKeys({}, static_cast<int>(state.range(0)));
  double clip_seconds = 0;
  for (auto _ : state) {
    const auto run = testing::RecordRun(VESK_ISSUE_DIR, keys, dir / "tour.webm", dir / "tour.wav", dir);
    if (run.exit_code != 0 || !run.clip_failure.empty()) state.SkipWithError("the tour's clip was not made");
    clip_seconds = static_cast<double>(run.clip_end) / 1e9;
  }
  state.counters["clip_s"] = clip_seconds;
  state.counters["x_realtime"] =
      benchmark::Counter(clip_seconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  std::filesystem::remove_all(dir);
}
BENCHMARK(TourClip)->ArgName("pause_ms")->Arg(0)->Arg(2800)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
}  // namespace vesk
