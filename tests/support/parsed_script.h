// A key script for the headless frontend, parsed. A bad script is the test's own
// mistake: it throws rather than running on without the tokens after the bad one.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "frontends/headless/key_script.h"

namespace vesk::testing {

inline std::vector<ScriptToken> ParsedScript(const std::string& keys) {
  KeyScript script = ParseKeyScript(keys);
  if (!script.error.empty()) throw std::invalid_argument(script.error);
  return std::move(script.tokens);
}

}  // namespace vesk::testing
