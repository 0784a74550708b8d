// The terminal's ways of showing the picture side by side on runs of the sample
// issue: the text (24-bit colour), kitty's images (PNG) and sixel (cells of 16
// lines), at scale 1, each presenting at every wait of the program as the
// frontend does. Counters:
// bytes for the main menu as a full frame (sixel too); bytes per row scrolled and per second
// while Down is held in a tall ANSI picture; bytes in two idle seconds at the
// menu and in the picture (the text: none; the image draws the VGA cursor's
// phases where it shows). The time is the runs', both encoders included.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "frontends/terminal/kitty_picture.h"
#include "frontends/terminal/screen_encoder.h"
#include "frontends/terminal/sixel_picture.h"
#include "tests/support/magazine_run.h"

namespace vesk {
namespace {

constexpr const char* kToPicture = "Down Down Down Enter Down Down Down Enter";  // a picture of 48 rows
constexpr int kHeldRetraces = 140;                                 // two seconds of a held Down

// The bytes each way writes over a run, the frames where the text changed, and
// what each writes for the run's last frame shown whole.
struct Tally {
  std::size_t text = 0;
  std::size_t pixels = 0;
  std::size_t sixel = 0;
  int changed_frames = 0;
  std::size_t whole_text = 0;
  std::size_t whole_pixels = 0;
  std::size_t whole_sixel = 0;
};

constexpr int kCellPixels = 16;  // the terminal's cells hold the 9x16 ones

std::size_t WholeText(const FrameView& frame) {
  std::string bytes;
  ScreenEncoder(ColourMode::TrueColour).Encode(PictureOf(frame, ColourMode::TrueColour), {}, bytes);
  return bytes.size();
}

std::size_t WholePixels(const FrameView& frame) {
  std::string bytes;
  KittyPicture().Encode(frame, {}, kCellPixels, bytes);
  return bytes.size();
}

std::size_t WholeSixel(const FrameView& frame) {
  std::string bytes;
  SixelPicture().Encode(frame, {}, kCellPixels, bytes);
  return bytes.size();
}

Tally Presented(const std::filesystem::path& dir, const std::string& keys) {
  ScreenEncoder text(ColourMode::TrueColour);
  KittyPicture pixels;
  SixelPicture sixel;
  const PixelPlacement place{};
  Tally tally;
  std::string bytes;
  testing::RunMagazine(dir, keys, "", {}, [&](const Machine& machine) {
    const FrameView frame = machine.Frame();
    bytes.clear();
    text.Encode(PictureOf(frame, ColourMode::TrueColour), {}, bytes);
    tally.text += bytes.size();
    tally.changed_frames += bytes.empty() ? 0 : 1;
    bytes.clear();
    pixels.Encode(frame, place, kCellPixels, bytes);
    tally.pixels += bytes.size();
    bytes.clear();
    sixel.Encode(frame, place, kCellPixels, bytes);
    tally.sixel += bytes.size();
    tally.whole_text = WholeText(frame);
    tally.whole_pixels = WholePixels(frame);
    tally.whole_sixel = WholeSixel(frame);
  });
  return tally;
}

std::filesystem::path IssueCopy() {
  const auto dir = std::filesystem::temp_directory_path() / "vesk-bench-pixels";
  std::filesystem::create_directories(dir);
  for (const auto& entry : std::filesystem::directory_iterator(VESK_ISSUE_DIR)) {
    std::filesystem::copy(entry.path(), dir / entry.path().filename(), std::filesystem::copy_options::overwrite_existing);
  }
  return dir;
}

void PixelsAgainstText(benchmark::State& state) {
  const auto dir = IssueCopy();
  const std::string to_picture = kToPicture;
  Tally menu, menu_idle, opened, held, idle;
  for (auto _ : state) {
    menu = Presented(dir, "");
    menu_idle = Presented(dir, "wait:2000");
    opened = Presented(dir, to_picture);
    held = Presented(dir, to_picture + " hold:Down:" + std::to_string(kHeldRetraces));
    idle = Presented(dir, to_picture + " wait:2000");
  }
  state.counters["full_text"] = static_cast<double>(menu.whole_text);
  state.counters["full_pixels"] = static_cast<double>(menu.whole_pixels);
  state.counters["full_sixel"] = static_cast<double>(menu.whole_sixel);
  state.counters["picture_full_pixels"] = static_cast<double>(opened.whole_pixels);
  const double rows = held.changed_frames - opened.changed_frames;
  const double seconds = kHeldRetraces * kRetracePeriod / 1e9;
  state.counters["rows_scrolled"] = rows;
  state.counters["row_text"] = static_cast<double>(held.text - opened.text) / rows;
  state.counters["row_pixels"] = static_cast<double>(held.pixels - opened.pixels) / rows;
  state.counters["row_sixel"] = static_cast<double>(held.sixel - opened.sixel) / rows;
  state.counters["held_second_text"] = static_cast<double>(held.text - opened.text) / seconds;
  state.counters["held_second_pixels"] = static_cast<double>(held.pixels - opened.pixels) / seconds;
  state.counters["held_second_sixel"] = static_cast<double>(held.sixel - opened.sixel) / seconds;
  state.counters["menu_idle_text"] = static_cast<double>(menu_idle.text - menu.text);
  state.counters["menu_idle_pixels"] = static_cast<double>(menu_idle.pixels - menu.pixels);
  state.counters["idle_text"] = static_cast<double>(idle.text - opened.text);
  state.counters["idle_pixels"] = static_cast<double>(idle.pixels - opened.pixels);
  state.counters["idle_sixel"] = static_cast<double>(idle.sixel - opened.sixel);
  state.counters["menu_idle_sixel"] = static_cast<double>(menu_idle.sixel - menu.sixel);
}
BENCHMARK(PixelsAgainstText)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace vesk
