/*
 * Plays one key script through a whole magazine run and gathers the outcome in a RunResult, and
 * hands out the directories such runs live in. The program's waits pass through a wrapper round
 * the headless frontend, which fills the cursor sets before the base class lets time move on. The
 * screen and font come from the script-end callback if it fired, otherwise from the machine after
 * Run; the remaining state is read after Run in both cases.
 */
#include "tests/support/magazine_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "frontends/headless/dumps.h"
#include "frontends/headless/headless.h"
#include "host/console_output.h"
#include "magazine/magazine.h"
#include "music/silent_kit.h"
#include "platform/os/folder_machine.h"
#include "tests/support/parsed_script.h"

namespace vesk::testing {
namespace {

// The headless frontend, noting at every wait of the program where the cursors stand.
class CursorWatchingFrontend : public HeadlessFrontend {
 public:
  CursorWatchingFrontend(HeadlessFrontend base, RunResult& result, const WaitWatcher& at_wait)
      : HeadlessFrontend(std::move(base)), result_(result), at_wait_(at_wait) {}
  void Wait(Machine& machine, Nanos until, bool for_key) override {
    // Waits during the exit procedure still reach the base class but are neither recorded nor
    // shown to the watcher.
    if (!ending_) {
      if (at_wait_) at_wait_(machine);
      const FrameView frame = machine.Frame();
      if (frame.CursorShows()) result_.visible_cursor_cells.insert({frame.cursor_column, frame.cursor_row});
      const BiosDataArea& area = machine.Bda();
      result_.bios_cursor_cells.insert({area.Read8(bda::kCursorColumn), area.Read8(bda::kCursorRow)});
    }
    HeadlessFrontend::Wait(machine, until, for_key);
  }
  void ProgramEnding(Machine& machine) override {
    ending_ = true;
    HeadlessFrontend::ProgramEnding(machine);
  }

 private:
  // Both references point into the RunMagazine call that builds this object, so it must not
  // outlive that call.
  RunResult& result_;
  const WaitWatcher& at_wait_;
  bool ending_ = false;
};

}  // namespace

RunResult RunMagazine(const std::filesystem::path& dir, const std::string& keys, const std::string& argument,
                      const KitMaker& make_kit, const WaitWatcher& at_wait, const StartOptions& start) {
  const std::vector<ScriptToken> script = ParsedScript(keys);
  FolderMachine machine(dir);
  RunResult result;
  bool ended_by_script = false;
  HeadlessFrontend headless(
      script, false,
      [&](Machine& m) {
        // Taken at the moment the script runs out, since the exit procedure may still change the
        // screen before Run returns.
        result.screen = m.Screen();
        result.font = m.Font();
        ended_by_script = true;
      },
      [](Machine& m, const ScriptDump& d) { WriteDump(m, d.path); });
  CursorWatchingFrontend frontend(std::move(headless), result, at_wait);
  machine.Attach(frontend);
  // Declared after the machine and before the magazine, so destruction runs magazine, kit,
  // machine, and neither user outlives what it refers to.
  const std::unique_ptr<MusicKit> kit = make_kit ? make_kit(machine) : std::make_unique<SilentKit>();
  auto magazine = std::make_unique<Magazine>(machine, *kit, start);
  result.exit_code = magazine->Run(argument);
  if (!ended_by_script) {
    result.screen = machine.Screen();
    result.font = machine.Font();
  }
  result.dac = machine.Dac().Entries();
  result.console = ConsoleOutput(machine, std::nullopt);
  result.screen_text = ScreenText(result.screen);
  result.typematic = machine.GetTypematic();
  result.cursor = machine.Cursor();
  result.frames = machine.FrameNumber();
  return result;
}

namespace {

// One folder per test process, so that test runs side by side (two build trees,
// ctest -j) never share one; removed when the process ends.
struct ProcessTemporaryFolder {
  std::filesystem::path path = std::filesystem::temp_directory_path() /
                               ("vesk-tests-" + std::to_string(getpid()));
  ~ProcessTemporaryFolder() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of a destructor at process
    // end.
    std::filesystem::remove_all(path, ec);
  }
};

}  // namespace

std::filesystem::path FreshDirectory(const std::string& name) {
  static const ProcessTemporaryFolder folder;
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  // Test Menu.Opens asking for "issue" gets Menu.Opens.issue; outside a test the prefix is
  // suite.test. Asking for the same name again within one test empties the earlier directory.
  std::filesystem::path dir = folder.path / (std::string(test ? test->test_suite_name() : "suite") + "." +
                               (test ? test->name() : "test") + "." + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace vesk::testing
