// The picture view redraws from the data file once a retrace: 4000 bytes read
// and copied into the screen buffer, the bar drawn, the keyboard flushed. Goal:
// a pass costs under 1% of a retrace's 14.3 ms, so the counter passes (passes
// per second of CPU) must stay above 7000.
#include <benchmark/benchmark.h>

#include "frontends/headless/headless.h"
#include "platform/os/folder_machine.h"
#include "screen/display.h"
#include "tests/support/issue_writer.h"
#include "ui/viewer.h"

namespace vesk {
namespace {

constexpr int kPictureRows = 1000;
constexpr int kHeldRetraces = 1000;

void PictureViewScrolling(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "vesk-bench-viewer";
  std::filesystem::create_directories(dir);
  std::vector<std::uint8_t> body(kPictureRows * kRowBytes);
  for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<std::uint8_t>(i * 31);
  testing::WriteIssue(dir, {{"Big", "Ann", "Ansi", "ANS", body}});
  const KeyScript script = ParseKeyScript("hold:Down:" + std::to_string(kHeldRetraces) + " Esc");
  for (auto _ : state) {
    FolderMachine machine(dir);
    HeadlessFrontend frontend(script.tokens, false, nullptr, nullptr);
    machine.Attach(frontend);
    TextLayer text(machine);
    Display display(machine);
    ArticleIndex index(machine, display);
    index.LoadArticleIndex();
    EditLine edit(text);
    Export export_prompt(machine, text, edit, "");
    Viewer viewer(machine, text, display, index, export_prompt);
    viewer.ViewArticle(0, 1, 25, kPictureRows, false, view_mode::kPicture);
    benchmark::DoNotOptimize(machine.Screen().data());
  }
  state.counters["passes"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kHeldRetraces, benchmark::Counter::kIsRate);
  std::filesystem::remove_all(dir);
}

BENCHMARK(PictureViewScrolling)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vesk
