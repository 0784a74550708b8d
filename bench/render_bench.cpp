// Drawing one frame of the VGA picture: the window draws one at every retrace in
// which the screen changed, so it must stay far below the 14.3 ms of a frame
// (goal: under 0.5 ms).
#include <benchmark/benchmark.h>

#include <vector>

#include "frontends/render/vga_renderer.h"
#include "platform/os/folder_machine.h"

namespace vesk {
namespace {

// A screen of every character in every attribute, blinking ones included, with
// the cursor shown: the slowest frame there is.
void FillBusyScreen(Machine& machine) {
  auto text = machine.TextBuffer();
  for (std::size_t i = 0; i < text.size(); i += 2) {
    text[i] = static_cast<std::uint8_t>(i / 2 * 7);
    text[i + 1] = static_cast<std::uint8_t>(i / 2 * 13);
  }
  machine.SetCursorShape({6, 7});
}

void BM_RenderFrame(benchmark::State& state) {
  FolderMachine machine(".");
  FillBusyScreen(machine);
  std::vector<Pixel> pixels(kPictureWidth * kPictureHeight);
  for (auto _ : state) {
    RenderFrame(machine.Frame(), pixels);
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vesk
