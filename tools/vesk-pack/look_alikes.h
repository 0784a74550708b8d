// Typography that code page 437 lacks (curly quotes, dashes, the ellipsis and
// their kin, as word processors and phones write them) and the characters that
// stand in for each. A table, so that adding one is a line. Characters that
// code page 437 has (« » • and the non-breaking space among them) are never
// here: they are written as themselves.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vesk::pack {

// Whether a character with a look-alike is written as it, with a warning
// (an editor's first evening), or refused (--strict-typography: an issue whose
// text must show exactly what was typed).
enum class Typography { LookAlikes, Strict };

// The code page 437 text that looks like `c`, or nothing when no text does
// (the euro sign, emoji).
std::optional<std::string_view> LookAlike(char32_t c);

// "U+2019 (’)", as messages name a character.
std::string CharacterName(char32_t c);

// What follows a character's name when code page 437 lacks it: refused, with
// its look-alike (that --strict-typography turned down) or what to write
// instead; or written as its look-alike.
std::string RefusedWords(char32_t c);
std::string LookAlikeWords(std::string_view look_alike);

}  // namespace vesk::pack
