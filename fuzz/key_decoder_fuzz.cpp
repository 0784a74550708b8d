// Fuzzes the terminal's input decoder with byte streams cut at random places,
// with Esc timeouts between the pieces: it never crashes, keeps nothing waiting
// once a paste's silence has passed, and every key it gives has a make code of
// set 1.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "frontends/terminal/key_decoder.h"

namespace {

void CheckKeys(const std::vector<vesk::TermInput>& inputs) {
  for (const auto& input : inputs) {
    if (const auto* key = std::get_if<vesk::TermKey>(&input); key && key->key.make >= 0x80) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vesk::KeyDecoder decoder;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  // The first byte of each piece gives its length (0: an Esc timeout instead).
  while (!rest.empty()) {
    const std::size_t length = static_cast<std::uint8_t>(rest.front());
    rest.remove_prefix(1);
    if (length == 0) {
      CheckKeys(decoder.Silence(vesk::KeyDecoder::kEscTimeout));
      continue;
    }
    const std::string_view piece = rest.substr(0, length);
    rest.remove_prefix(piece.size());
    CheckKeys(decoder.Feed(piece));
  }
  CheckKeys(decoder.Silence(vesk::KeyDecoder::kPasteSilence));
  if (decoder.Patience()) __builtin_trap();
  return 0;
}
