// The board's config read with toml++: a flat table of whole numbers.
#include <array>
#include <cstdint>
#include <string>

#include <toml++/toml.h>

#include "host/board.h"

namespace vesk {
namespace {

// Pairs a key with a member pointer, so that one loop checks and stores any setting. A new setting
// needs a field in BoardSettings, a row in the table and its name in the unknown-key message.
struct SettingKey {
  std::string_view name;
  int BoardSettings::*field;
  int most;  // the largest value that still makes sense
};
constexpr std::array<SettingKey, 4> kSettingKeys{{
    {"idle_seconds", &BoardSettings::idle_seconds, 24 * 3600},
    {"session_seconds", &BoardSettings::session_seconds, 7 * 24 * 3600},
    {"address_space_mib", &BoardSettings::address_space_mib, 1 << 20},
    {"cpu_seconds", &BoardSettings::cpu_seconds, 7 * 24 * 3600},
}};

const SettingKey* FindKey(std::string_view name) {
  for (const SettingKey& key : kSettingKeys) {
    if (key.name == name) return &key;
  }
  return nullptr;
}

}  // namespace

std::optional<BoardSettings> ParseBoardSettings(std::string_view toml_text, std::string& error) {
  toml::table parsed;
  try {
    parsed = toml::parse(toml_text);
  } catch (const toml::parse_error& e) {
    error = "not TOML (line " + std::to_string(e.source().begin.line) + "): " + std::string(e.description());
    return std::nullopt;
  }
  BoardSettings settings;
  // The first fault ends the parse, and the settings taken so far are not given back.
  for (const auto& [name, node] : parsed) {
    const SettingKey* key = FindKey(name.str());
    if (!key) {
      error = "unknown key " + std::string(name.str()) +
              " (idle_seconds, session_seconds, address_space_mib, cpu_seconds)";
      return std::nullopt;
    }
    // value_exact takes a TOML integer only: 600.0, "600" and true give no value.
    const auto value = node.template value_exact<std::int64_t>();
    // The range is checked while the value is still 64 bits wide, so 5000000000 is refused instead
    // of being narrowed by the cast below. Zero is refused too, so no key can switch its limit
    // off.
    if (!value || *value < 1 || *value > key->most) {
      error = std::string(key->name) + " takes a whole number from 1 to " + std::to_string(key->most);
      return std::nullopt;
    }
    settings.*key->field = static_cast<int>(*value);
  }
  return settings;
}

}  // namespace vesk
