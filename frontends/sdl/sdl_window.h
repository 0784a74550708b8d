// The window and what draws into it: SDL's video subsystem, the window, its
// renderer and one streaming texture of the 720x400 picture, which keeps the
// picture last shown so that a resized or uncovered window is drawn again at once.
#pragma once

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "frontends/render/vga_renderer.h"
#include "frontends/sdl/sdl_error.h"
#include "frontends/sdl/picture_layout.h"
#include "frontends/sdl/x11_error_guard.h"

namespace vesk {

class SdlWindow {
 public:
  // Opens the window at the largest whole multiple of the picture that the
  // desktop has room for.
  explicit SdlWindow(Scaling scaling);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Shows a new picture of kPictureWidth x kPictureHeight pixels that differs
  // from the one shown only in its lines first_line to end_line - 1.
  void Show(std::span<const Pixel> picture, int first_line, int end_line);
  // Draws the last picture again, scaled to the window as it is now.
  void Redraw();
  // Full screen on the desktop's own mode, or back to the window's size before.
  void ToggleFullScreen();
  void Hide();
  void SetTitle(const std::string& utf8);
  // Writes the picture as the window shows it, at the window's scale, as a PNG
  // into `file` (which stays open; `path` names it in messages); returns what
  // went wrong, or an empty string.
  std::string SavePicture(std::FILE* file, const std::filesystem::path& path);

 private:
  PictureRect Placement() const;
  void DrawPicture();
  // Draws those lines alone where the last drawing stays in the window until
  // the next (SDL's software renderer, at whole multiples); false elsewhere.
  bool DrawLines(int first_line, int end_line);
  std::string WritePicture(std::FILE* file, const std::filesystem::path& path, const PictureRect& place);
  bool ReadLines(const PictureRect& place, const std::function<void(std::span<const Pixel>)>& take);

  struct Subsystem {
    Subsystem();
    ~Subsystem();
  };
  Scaling scaling_;
  WindowSize windowed_;  // the size to go back to from full screen
  bool software_ = false;  // SDL's own renderer: the window keeps what was drawn
  X11ErrorGuard x11_errors_;  // before SDL's video starts, after it ends
  Subsystem video_;
  std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window_{nullptr, SDL_DestroyWindow};
  std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer_{nullptr, SDL_DestroyRenderer};
  std::unique_ptr<SDL_Texture, void (*)(SDL_Texture*)> texture_{nullptr, SDL_DestroyTexture};
};

}  // namespace vesk
