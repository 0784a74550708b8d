// Whether a window system is there: on POSIX one is named in the environment.
#include <cstdlib>

#include "frontends/sdl/sdl_frontend.h"

namespace vesk {

bool SdlFrontend::DisplayNamed() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

}  // namespace vesk
