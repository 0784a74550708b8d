#include "frontends/sdl/x11_error_guard.h"

#ifdef VESK_HAVE_X11
#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace vesk {
namespace {

// Xlib keeps one handler for the whole process, so the one it replaced is kept
// beside it.
XErrorHandler previous_handler = nullptr;

int PassErrorsOfSentEvents(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return previous_handler ? previous_handler(display, error) : 0;
}

}  // namespace

X11ErrorGuard::X11ErrorGuard() { previous_handler = XSetErrorHandler(PassErrorsOfSentEvents); }

X11ErrorGuard::~X11ErrorGuard() { XSetErrorHandler(previous_handler); }

}  // namespace vesk
#else
namespace vesk {
X11ErrorGuard::X11ErrorGuard() = default;
X11ErrorGuard::~X11ErrorGuard() = default;
}  // namespace vesk
#endif
