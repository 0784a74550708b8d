// Whole runs of the magazine on a fresh headless machine, in this process and in
// virtual time: a key script in, the exit code, the screen, the palette and the
// console output out.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "magazine/magazine.h"
#include "music/music_kit.h"
#include "platform/machine.h"

namespace vesk::testing {

struct RunResult {
  int exit_code = 0;
  ScreenBytes screen{};  // the text buffer when the run ended
  Palette dac{};
  FontBytes font{};     // the character generator, when the screen was taken
  std::string console;       // the console output, as the host prints it (no colour)
  std::string screen_text;   // the screen as 25 lines of UTF-8
  std::int64_t frames = 0;   // retraces since power-on when the run ended
  Typematic typematic;       // the keyboard's repeat codes at the end
  CursorShape cursor;        // the cursor's shape at the end
  // Every cell the visible cursor (the CRT controller's, while on) stood on at a
  // wait of the program, and every cell the BIOS data area's cursor bytes named,
  // up to the start of the exit procedure.
  std::set<CellPosition> visible_cursor_cells;
  std::set<CellPosition> bios_cursor_cells;
};

// Builds the music kit for a run's machine; none: a silent kit.
using KitMaker = std::function<std::unique_ptr<MusicKit>(Machine&)>;

// Sees the machine at every wait of the program up to its exit procedure, as a
// frontend would show it.
using WaitWatcher = std::function<void(const Machine&)>;

// Runs the magazine in `dir` with the program's command switch `argument` and the
// key script `keys`, started as the host's `start` options say. A run that uses
// up its script ends with exit code 124, its
// screen as it was when the program asked for more. The kit is gone (its output
// closed) when this returns.
RunResult RunMagazine(const std::filesystem::path& dir, const std::string& keys, const std::string& argument = "",
                      const KitMaker& make_kit = {}, const WaitWatcher& at_wait = {},
                      const StartOptions& start = {});

// A fresh empty directory under the test's temporary directory.
std::filesystem::path FreshDirectory(const std::string& name);

}  // namespace vesk::testing
