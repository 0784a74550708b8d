#include "frontends/terminal/terminfo.h"

#include <term.h>

#include <algorithm>

namespace vesk {
namespace {

// tigetflag answers -1 for a name that is no boolean capability, and the RGB
// extension is a number in some entries.
bool HasFlagOrNumber(const char* name) { return tigetflag(name) > 0 || tigetnum(name) > 0; }

}  // namespace

std::optional<TerminfoFacts> ReadTerminfo(const std::string& term) {
  if (term.empty()) return std::nullopt;
  int status = 0;
  if (setupterm(term.c_str(), -1, &status) != 0 || status != 1) return std::nullopt;
  const char* cup = tigetstr("cup");
  TerminfoFacts facts{
      .direct_colour = HasFlagOrNumber("Tc") || HasFlagOrNumber("RGB"),
      .colours = std::max(tigetnum("colors"), 0),
      .addresses_cursor = cup != nullptr && cup != reinterpret_cast<const char*>(-1),
  };
  del_curterm(cur_term);
  return facts;
}

}  // namespace vesk
