// A headless machine driven by a key script, for driving one module directly.
// Each `dump:NAME` token keeps a snapshot of the screen and the cursor under
// NAME, taken when the program asks for its next key.
#pragma once

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

#include "frontends/headless/headless.h"
#include "platform/machine.h"

namespace vesk::testing {

struct Snapshot {
  ScreenBytes screen{};
  int cursor_column = 0;  // 1-based, as WhereX gives it
  int cursor_row = 0;
};

inline std::vector<ScriptToken> ParsedScript(const std::string& keys) {
  KeyScript script = ParseKeyScript(keys);
  if (!script.error.empty()) throw std::invalid_argument(script.error);
  return std::move(script.tokens);
}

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

  // The characters of `count` cells from (column, row).
  static std::string Chars(const ScreenBytes& screen, int column, int row, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += static_cast<char>(screen[(row - 1) * kRowBytes + (column - 1 + i) * 2]);
    return out;
  }
  static std::uint8_t Attr(const ScreenBytes& screen, int column, int row) {
    return screen[(row - 1) * kRowBytes + (column - 1) * 2 + 1];
  }

  Machine machine;
  HeadlessFrontend frontend;
  std::map<std::string, Snapshot> snapshots;
  bool script_ended = false;
};

}  // namespace vesk::testing
