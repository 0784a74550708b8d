/*
 * Rules hardware OpenGL out by cheap signs, the environment first and then the X server's
 * extension list, and answers true when neither speaks against it.
 */
#include "frontends/sdl/direct_rendering.h"

#include <SDL_syswm.h>

#include <cstdlib>
#include <string_view>

#ifdef VESK_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace vesk {
namespace {

bool SoftwareGlAsked() {
  const char* value = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  // Unset, empty and "0" all count as not asked.
  return value && *value && std::string_view(value) != "0";
}

#ifdef VESK_HAVE_X11
bool ServerRendersDirectly(Display* display) {
  for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
    int opcode = 0, first_event = 0, first_error = 0;
    if (XQueryExtension(display, extension, &opcode, &first_event, &first_error)) return true;
  }
  return false;
}
#endif

}  // namespace

bool MayHaveHardwareGl(SDL_Window* window) {
  if (SoftwareGlAsked()) return false;
#ifdef VESK_HAVE_X11
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo needs the caller's version filled in first; if it fails, the X server goes
  // unasked and the answer is true.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    return ServerRendersDirectly(info.info.x11.display);
  }
#else
  static_cast<void>(window);
#endif
  return true;
}

}  // namespace vesk
