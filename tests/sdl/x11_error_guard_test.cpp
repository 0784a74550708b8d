// The guard against the X error of SDL's wake-up call, on a real X server: an
// event sent to a window that is gone passes, every other error still reaches
// the handler that was there before, and that handler is back afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "frontends/sdl/x11_error_guard.h"

// After every other header: Xlib's macros (None, Status, Bool) clash with their names.
#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace vesk {
namespace {

std::vector<int> failed_requests;  // the request codes the outer handler saw

int RecordError(Display*, XErrorEvent* error) {
  failed_requests.push_back(error->request_code);
  return 0;
}

// A window that existed and is gone, as SDL's is once the program closed it.
Window GoneWindow(Display* display) {
  const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 8, 8, 0, 0, 0);
  XDestroyWindow(display, window);
  XSync(display, False);
  return window;
}

void SendTo(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.format = 32;
  XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
}

TEST(X11ErrorGuard, LetsAnEventSentToAGoneWindowPassAndHandsOnEveryOtherError) {
  std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
  ASSERT_TRUE(display) << "runs under with_xvfb.sh";
  const XErrorHandler outer = XSetErrorHandler(RecordError);
  failed_requests.clear();
  const Window gone = GoneWindow(display.get());
  {
    X11ErrorGuard guard;
    SendTo(display.get(), gone);
    EXPECT_TRUE(failed_requests.empty()) << "the sent event's error passed";
    XMapWindow(display.get(), gone);
    XSync(display.get(), False);
    EXPECT_EQ(failed_requests, std::vector<int>{X_MapWindow});
  }
  SendTo(display.get(), gone);
  EXPECT_EQ(failed_requests, (std::vector<int>{X_MapWindow, X_SendEvent})) << "the outer handler is back";
  XSetErrorHandler(outer);
}

}  // namespace
}  // namespace vesk
