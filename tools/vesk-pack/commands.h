// The commands of vesk-pack: build, list, check, extract and fonts. Each reads
// its arguments, writes its report to `out` and its one line of failure to `err`.
#pragma once

#include <ostream>
#include <span>
#include <string>

namespace vesk::pack {

// Exit codes: 0 done, 1 bad input or problems found, 2 a wrong command line.
int RunVeskPack(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace vesk::pack
