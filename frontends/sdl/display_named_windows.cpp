// Whether a window system is there: Windows always has its desktop.
#include "frontends/sdl/sdl_frontend.h"

namespace vesk {

bool SdlFrontend::DisplayNamed() { return true; }

}  // namespace vesk
