#include "frontends/sdl/sdl_window.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "frontends/render/png_writer.h"
#include "frontends/sdl/direct_rendering.h"

namespace vesk {
namespace {

constexpr const char* kTitle = "VESK Magazine";
// Room left for the window's title bar and the desktop's panels.
constexpr int kDesktopMargin = 64;

[[noreturn]] void Fail(const std::string& what) { throw SdlError(what + ": " + SDL_GetError()); }

WindowSize OpeningSize(Scaling scaling) {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return DefaultWindowSize(0, 0, scaling);
  return DefaultWindowSize(usable.w, usable.h - kDesktopMargin, scaling);
}

// Mesa's software rasterizers cost many times what SDL's own software renderer
// needs for a picture this size; they can still turn up behind a server that
// offers direct rendering (a virtual machine's display, say).
bool DrawsWithSoftwareGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).substr(0, 6) != "opengl") return false;
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int kGlRenderer = 0x1F01;
  const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = get_string ? get_string(kGlRenderer) : nullptr;
  if (!name) return false;
  const std::string_view gl(reinterpret_cast<const char*>(name));
  return gl.find("llvmpipe") != gl.npos || gl.find("softpipe") != gl.npos || gl.find("Software") != gl.npos;
}

// The n of a placement that is exactly n times the picture, 0 for any other.
int WholeMultiple(const PictureRect& place) {
  const int n = place.w / kPictureWidth;
  return place.w == n * kPictureWidth && place.h == n * kPictureHeight ? n : 0;
}

}  // namespace

// SDL falls back on windows that nobody sees when no display answers; those
// count only when asked for by name (SDL_VIDEODRIVER).
SdlWindow::Subsystem::Subsystem() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("cannot start SDL's video");
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw SdlError("cannot open the window: no display answers (DISPLAY, WAYLAND_DISPLAY)");
  }
}

SdlWindow::Subsystem::~Subsystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

SdlWindow::SdlWindow(Scaling scaling) : scaling_(scaling) {
  const WindowSize size = OpeningSize(scaling);
  window_.reset(SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h,
                                 SDL_WINDOW_RESIZABLE));
  if (!window_) Fail("cannot open the window");
  const bool driver_named = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
  if (driver_named || MayHaveHardwareGl(window_.get())) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
  if (!driver_named && (!renderer_ || DrawsWithSoftwareGl(renderer_.get()))) {
    renderer_.reset();
    // The window's own surface (shared memory on X11), not a texture of GL's.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  }
  if (!renderer_) Fail("cannot draw into the window");
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer_.get(), &info) == 0 && std::string_view(info.name) == "software";
  texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                   kPictureWidth, kPictureHeight));
  if (!texture_) Fail("cannot make the picture's texture");
  // Keys arrive as key positions; typed text and IME input are not read, and of
  // the mouse only the wheel (the magazine has no mouse; the wheel scrolls).
  SDL_StopTextInput();
  for (const Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_EventState(type, SDL_IGNORE);
  }
  const std::vector<Pixel> black(kPictureWidth * kPictureHeight);
  SDL_UpdateTexture(texture_.get(), nullptr, black.data(), kPictureWidth * static_cast<int>(sizeof(Pixel)));
  Redraw();  // the whole window once, the black around the picture too
}

SdlWindow::~SdlWindow() = default;

PictureRect SdlWindow::Placement() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
  return PlacePicture(w, h, scaling_);
}

void SdlWindow::DrawPicture() {
  const PictureRect place = Placement();
  // Whole multiples copy every VGA pixel into a block of its own; any other size
  // is filtered, so that no row or column comes out thicker than its neighbours.
  const bool whole = WholeMultiple(place) != 0;
  SDL_SetTextureScaleMode(texture_.get(), whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
  SDL_RenderClear(renderer_.get());
  const SDL_Rect dest{place.x, place.y, place.w, place.h};
  SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, &dest);
}

void SdlWindow::Show(std::span<const Pixel> picture, int first_line, int end_line) {
  const SDL_Rect lines{0, first_line, kPictureWidth, end_line - first_line};
  SDL_UpdateTexture(texture_.get(), &lines, picture.data() + static_cast<std::size_t>(first_line) * kPictureWidth,
                    kPictureWidth * static_cast<int>(sizeof(Pixel)));
  if (!DrawLines(first_line, end_line)) DrawPicture();
  SDL_RenderPresent(renderer_.get());
}

// A blinking cursor changes 16 lines: drawing only those keeps a waiting
// program's cost to a few thousand pixels a phase.
bool SdlWindow::DrawLines(int first_line, int end_line) {
  const PictureRect place = Placement();
  const int n = WholeMultiple(place);
  if (!software_ || n == 0) return false;
  const SDL_Rect source{0, first_line, kPictureWidth, end_line - first_line};
  const SDL_Rect dest{place.x, place.y + first_line * n, place.w, (end_line - first_line) * n};
  SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeNearest);
  SDL_RenderCopy(renderer_.get(), texture_.get(), &source, &dest);
  return true;
}

void SdlWindow::Redraw() {
  DrawPicture();
  SDL_RenderPresent(renderer_.get());
}

void SdlWindow::ToggleFullScreen() {
  const bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (!full) SDL_GetWindowSize(window_.get(), &windowed_.w, &windowed_.h);
  SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  // Without a window manager nobody gives the window its size back.
  if (full) SDL_SetWindowSize(window_.get(), windowed_.w, windowed_.h);
  Redraw();
}

void SdlWindow::Hide() { SDL_HideWindow(window_.get()); }

void SdlWindow::SetTitle(const std::string& utf8) { SDL_SetWindowTitle(window_.get(), utf8.c_str()); }

// Reads back what the renderer drew at `place`, a band of lines at a time, and
// hands each line on; false when SDL cannot read it.
bool SdlWindow::ReadLines(const PictureRect& place, const std::function<void(std::span<const Pixel>)>& take) {
  constexpr int kBandLines = 64;
  std::vector<Pixel> band(static_cast<std::size_t>(place.w) * kBandLines);
  const std::span<const Pixel> read(band);
  for (int y = 0; y < place.h; y += kBandLines) {
    const int lines = std::min(kBandLines, place.h - y);
    const SDL_Rect rect{place.x, place.y + y, place.w, lines};
    if (SDL_RenderReadPixels(renderer_.get(), &rect, SDL_PIXELFORMAT_RGB888, band.data(),
                             place.w * static_cast<int>(sizeof(Pixel))) != 0) {
      return false;
    }
    for (int line = 0; line < lines; ++line) take(read.subspan(static_cast<std::size_t>(line) * place.w, place.w));
  }
  return true;
}

// The picture is read back before it is presented.
std::string SdlWindow::SavePicture(std::FILE* file, const std::filesystem::path& path) {
  DrawPicture();
  const std::string error = WritePicture(file, path, Placement());
  SDL_RenderPresent(renderer_.get());
  return error;
}

// Read twice: once for the colours, once to write them.
std::string SdlWindow::WritePicture(std::FILE* file, const std::filesystem::path& path, const PictureRect& place) {
  const auto read_error = [] { return std::string("cannot read the window's picture: ") + SDL_GetError(); };
  PaletteGatherer colours;
  if (!ReadLines(place, [&](std::span<const Pixel> line) { colours.Add(line); })) return read_error();
  const std::vector<Pixel> palette = colours.Palette();
  PngWriter png(file, place.w, place.h, palette, IndexBitsFor(palette.size()));
  const bool read = ReadLines(place, [&](std::span<const Pixel> line) { png.WritePixels(line); });
  if (read && png.Finish()) return {};
  return read ? "cannot write " + path.string() : read_error();
}

}  // namespace vesk
