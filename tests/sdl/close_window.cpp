// vesk_close_window NAME: asks the top-level window whose name begins
// with NAME (the title goes on to name what is shown) to close, as a
// window manager's close button does (a WM_DELETE_WINDOW message). Exit code 1
// when no such window is there.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

bool HasName(Display* display, Window window, const char* name) {
  char* window_name = nullptr;
  if (!XFetchName(display, window, &window_name) || !window_name) return false;
  const bool same = std::strncmp(window_name, name, std::strlen(name)) == 0;
  XFree(window_name);
  return same;
}

// Looks only at the root window's direct children, which XQueryTree lists from the bottom of the
// stack up, so of two windows with the same name the lower one is taken. A failed query and a
// search without a match both give 0.
Window FindTopLevel(Display* display, const char* name) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return 0;
  Window found = 0;
  for (unsigned int i = 0; i < count && !found; ++i) {
    if (HasName(display, children[i], name)) found = children[i];
  }
  if (children) XFree(children);
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vesk_close_window NAME\n");
    return 2;
  }
  // unique_ptr calls its deleter only for a non-null pointer, so a failed open never reaches
  // XCloseDisplay.
  std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
  if (!display) {
    std::fprintf(stderr, "vesk_close_window: no X display\n");
    return 2;
  }
  const Window window = FindTopLevel(display.get(), argv[1]);
  if (!window) {
    std::fprintf(stderr, "vesk_close_window: no window called %s\n", argv[1]);
    return 1;
  }
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display.get(), "WM_PROTOCOLS", False);
  // Format 32 means the data is read as longs, hence data.l, even where a long has 64 bits.
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display.get(), "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the event to the client that created the window,
  // whatever events that client selected.
  XSendEvent(display.get(), window, False, NoEventMask, &event);
  XSync(display.get(), False);
  return 0;
}
