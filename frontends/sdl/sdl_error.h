// What the window frontend throws when SDL cannot do what it needs.
#pragma once

#include <stdexcept>

namespace vesk {

// what() says what failed and SDL's reason.
struct SdlError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace vesk
