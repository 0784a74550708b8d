// pane_check PANE SCREEN.bin PALETTE.pal ROWS COLUMNS TOP LEFT [16]: replays what
// `tmux capture-pane -e -p -N` wrote into an emulator of the pane's size and says
// whether our 80 x 25 stands there, at TOP and LEFT, with the characters and
// colours of the headless machine's screen and palette dumps (in 24 bits, or in
// the 16 colours).
#include <iostream>
#include <string>

#include "tests/support/file_contents.h"
#include "tests/terminal/vterm_screen.h"

int main(int argc, char** argv) {
  using namespace vesk;
  if (argc != 8 && argc != 9) {
    std::cerr << "usage: pane_check PANE SCREEN.bin PALETTE.pal ROWS COLUMNS TOP LEFT [16]\n";
    return 2;
  }
  const std::string pane = testing::FileContents(argv[1]), screen_bytes = testing::FileContents(argv[2]),
                    palette_bytes = testing::FileContents(argv[3]);
  if (screen_bytes.size() != kScreenBytes || palette_bytes.size() != 768) {
    std::cerr << "pane_check: the dumps are not a screen and a palette\n";
    return 2;
  }
  ScreenBytes screen{};
  std::copy(screen_bytes.begin(), screen_bytes.end(), screen.begin());
  Palette dac{};
  for (int i = 0; i < 256; ++i) {
    dac[i] = Rgb666(palette_bytes[i * 3] & 63, palette_bytes[i * 3 + 1] & 63, palette_bytes[i * 3 + 2] & 63);
  }
  const Placement place{std::stoi(argv[6]), std::stoi(argv[7]), std::stoi(argv[4]), std::stoi(argv[5])};
  testing::VtermScreen vt(place.rows, place.columns);
  // Lines end in a line feed; the last one's would scroll the emulator's screen.
  std::string lines;
  for (char c : pane) lines += c == '\n' ? std::string("\r\n") : std::string(1, c);
  if (lines.ends_with("\r\n")) lines.resize(lines.size() - 2);
  vt.Feed(lines);
  const ColourMode mode = argc == 9 ? ColourMode::Palette16 : ColourMode::TrueColour;
  const FontBytes font{};
  // Blinking characters may be in either phase.
  std::string report;
  int wrong = 0;
  for (bool blink_visible : {true, false}) {
    const FrameView frame{screen, dac, font, {}, 0, 0, blink_visible, true};
    report.clear();
    wrong = testing::CountWrongCells(vt, frame, place, mode, &report);
    if (wrong == 0) return 0;
  }
  std::cerr << "pane_check: " << wrong << " cells differ from the screen buffer\n" << report;
  return 1;
}
