// A board's reader: its settings (from the config file the server names, or
// built in) and its start, which sets the process's limits. No state.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vesk {

// Each limit with the default a small server can give every connection.
struct BoardSettings {
  int idle_seconds = 600;        // no key for this long ends the session
  int session_seconds = 7200;     // the whole session, keys or none
  int address_space_mib = 512;   // RLIMIT_AS: a runaway allocation ends one session, not the box
  int cpu_seconds = 600;         // RLIMIT_CPU: a reader uses about 2 ms a key
};

// The settings in a config's TOML text; std::nullopt with `error` naming the
// key or the value at fault. Keys left out keep their defaults.
std::optional<BoardSettings> ParseBoardSettings(std::string_view toml_text, std::string& error);

// Reads the config at `config_path` (empty: the built-in settings) and sets the
// process limits (address space, CPU time, no core files, file size 0);
// std::nullopt with `error` when either fails, or where a board is not offered.
std::optional<BoardSettings> StartBoard(const std::string& config_path, std::string& error);

}  // namespace vesk
