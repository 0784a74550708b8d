// Keeps one X error that SDL itself can cause from ending the program. State: the
// error handler that was in place before, to which every other error still goes.
#pragma once

namespace vesk {

// SDL wakes its waiting event loop by sending an event to the window over a
// second connection to the X server. When the window goes right after such an
// event (a close request ends the program at once), the server can come to that
// send after the window is gone, and Xlib's default handler ends the program on
// the BadWindow error with exit code 1. While a guard lives, a BadWindow error of
// a sent event is let pass. It is set before SDL opens its connections, so SDL's
// own handler passes errors on to it and puts it back when SDL closes them.
// Without X11 it does nothing.
class X11ErrorGuard {
 public:
  X11ErrorGuard();
  ~X11ErrorGuard();
  X11ErrorGuard(const X11ErrorGuard&) = delete;
  X11ErrorGuard& operator=(const X11ErrorGuard&) = delete;
};

}  // namespace vesk
