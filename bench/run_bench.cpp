// A whole headless run of the sample issue: start-up with the intro, the tour of
// every section (views, both exports, a font, a track), and the exit procedure
// with the banner's fade, all in virtual time. Goal: well under a second.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "tests/support/magazine_run.h"
#include "tests/support/tour.h"

namespace vesk {
namespace {

void WholeTour(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "vesk-bench-tour";
  std::filesystem::create_directories(dir);
  for (const auto& entry : std::filesystem::directory_iterator(VESK_ISSUE_DIR)) {
    std::filesystem::copy(entry.path(), dir / entry.path().filename(), std::filesystem::copy_options::overwrite_existing);
  }
  const std::string keys = testing::TourKeys();
  for (auto _ : state) {
    const auto run = testing::RunMagazine(dir, keys);
    if (run.exit_code != 0) state.SkipWithError("the tour did not end in order");
  }
}
BENCHMARK(WholeTour)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vesk
