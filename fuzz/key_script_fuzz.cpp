// Fuzzes the key-script parser: any text parses or names its bad token.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "frontends/headless/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const vesk::KeyScript script = vesk::ParseKeyScript({reinterpret_cast<const char*>(data), size});
  if (!script.error.empty() && !script.tokens.empty()) __builtin_trap();
  return 0;
}
