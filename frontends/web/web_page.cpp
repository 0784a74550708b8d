#include "frontends/web/web_page.h"

#include <emscripten.h>

#include "frontends/render/vga_renderer.h"

namespace vesk::web_page {
namespace {

EM_JS(void, PutPicture, (const std::uint32_t* pixels, int width, int height), {
  Module.vesk.showPicture(HEAPU8.subarray(pixels, pixels + width * height * 4), width, height);
});

EM_ASYNC_JS(void, SleepOnPage, (double ms), {
  await Module.vesk.sleep(ms);
});

EM_JS(int, TakeRestart, (), { return Module.vesk.takeRestart() ? 1 : 0; });
EM_JS(void, Ended, (), { Module.vesk.programEnded(); });
EM_JS(void, Starting, (), { Module.vesk.programStarting(); });

}  // namespace

void ShowPicture(std::span<const std::uint32_t> pixels) { PutPicture(pixels.data(), kPictureWidth, kPictureHeight); }
void Sleep(double ms) { SleepOnPage(ms); }
bool TakeRestartRequest() { return TakeRestart() != 0; }
void ProgramEnded() { Ended(); }
void ProgramStarting() { Starting(); }

}  // namespace vesk::web_page
