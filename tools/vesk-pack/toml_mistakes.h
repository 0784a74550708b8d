// The TOML mistakes an editor makes on a first evening, told in plain words
// with the fix instead of the parser's: a value in curly quotes, one without
// quotes, a missing closing quote, a manifest saved as UTF-16. Stateless.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vesk::pack {

struct TomlMistake {
  std::int64_t line;  // from 1
  std::string words;
};

// The known mistake that made the parser stop at line `line` of the manifest
// `text`, where it stands and how to write it right; nothing when it is none
// of them (the parser's words are told then). An entry in single brackets
// ([article]) is told at its own line, though the parser stops at a later one.
std::optional<TomlMistake> TomlMistakeAt(std::string_view text, std::int64_t line);

// What to say of [name] in single brackets, for the tables written in double.
std::string SingleBracketsWords(std::string_view name);

}  // namespace vesk::pack
