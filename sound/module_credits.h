// What a module says of itself, in one line for a title: its song name and
// its author. A MOD has no author field; trackers put the credits in the
// sample names, so a sample line "composed by NAME" or "by NAME" names the
// author when the module's own artist field is empty. Stateless.
#pragma once

#include <string>
#include <string_view>

namespace vesk {

// "shades of noise by tick", the title alone when no author is named, empty
// when the module has no title. `message` is the sample names, one a line.
// Control characters are left out (the line reaches a terminal's title), blanks
// run together and trimmed.
std::string ModuleCredits(std::string_view title, std::string_view artist, std::string_view message);

}  // namespace vesk
