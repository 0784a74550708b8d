// Whether a window can have OpenGL drawn by a graphics card, asked without
// loading OpenGL: loading it is what costs, since Mesa's software rasterizer
// (libLLVM) maps tens of MiB into the process before it draws anything.
#pragma once

#include <SDL.h>

namespace vesk {

// False when OpenGL could only be drawn in software: Mesa is told to
// (LIBGL_ALWAYS_SOFTWARE), or the window's X server offers no direct rendering
// (no DRI2, DRI3 or NVIDIA's GLX, as on Xvfb or a remote display). True where
// it cannot be told without loading OpenGL (Wayland, no X11 at build time).
bool MayHaveHardwareGl(SDL_Window* window);

}  // namespace vesk
