// A headless machine driven by a key script, for driving one module directly.
// Each `dump:NAME` token keeps a snapshot of the screen and the cursor under
// NAME, taken when the program asks for its next key.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "frontends/headless/headless.h"
#include "platform/machine.h"
#include "platform/os/folder_machine.h"
#include "tests/support/parsed_script.h"

namespace vesk::testing {

struct Snapshot {
  ScreenBytes screen{};
  int cursor_column = 0;  // 1-based, as WhereX gives it
  int cursor_row = 0;
};

struct ScriptedMachine {
  explicit ScriptedMachine(const std::string& keys, const std::filesystem::path& dir = ".")
      : machine(dir),
        frontend(
            ParsedScript(keys), false, [this](Machine&) { script_ended = true; },
            [this](Machine& m, const ScriptDump& d) {
              snapshots[d.path] = {m.Screen(), m.Bda().Read8(bda::kCursorColumn) + 1,
                                   m.Bda().Read8(bda::kCursorRow) + 1};
            }) {
    machine.Attach(frontend);
  }

  FolderMachine machine;
  HeadlessFrontend frontend;
  std::map<std::string, Snapshot> snapshots;
  bool script_ended = false;
};

}  // namespace vesk::testing
