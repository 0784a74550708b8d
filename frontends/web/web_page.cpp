/*
 * Hands the program's calls over to JavaScript: each public function turns its arguments into raw
 * pointers and numbers for an embedded function, which calls a method of Module.vesk. Module.vesk
 * must therefore exist before the first call. No state is kept here.
 */
#include "frontends/web/web_page.h"

#include <emscripten.h>

#include "frontends/render/vga_renderer.h"

namespace vesk::web_page {
namespace {

// The pointer is a byte offset into the heap, and subarray makes a view, not a copy: 16 lines of
// 720 pixels span 720 * 16 * 4 = 46080 bytes.
EM_JS(void, PutLines, (const std::uint32_t* pixels, int width, int first_line, int lines), {
  Module.vesk.showLines(HEAPU8.subarray(pixels, pixels + width * lines * 4), width, first_line, lines);
});

EM_JS(void, PutWords, (const char* shown, const char* lines, const char* note), {
  Module.vesk.showWords(UTF8ToString(shown), UTF8ToString(lines), UTF8ToString(note));
});

EM_JS(void, PutCaption, (const char* title, const char* sound_trouble), {
  Module.vesk.showCaption(UTF8ToString(title), UTF8ToString(sound_trouble));
});

// Suspends the C++ caller until the page's promise settles, which needs a build with Asyncify or
// JSPI.
EM_ASYNC_JS(void, SleepOnPage, (double ms), {
  await Module.vesk.sleep(ms);
});

EM_JS(int, TakeRestart, (), { return Module.vesk.takeRestart() ? 1 : 0; });
EM_JS(void, Ended, (), { Module.vesk.programEnded(); });
EM_JS(void, Starting, (), { Module.vesk.programStarting(); });

}  // namespace

void ShowLines(std::span<const std::uint32_t> pixels, int first_line) {
  // The division drops an incomplete last line, so callers pass whole lines.
  PutLines(pixels.data(), kPictureWidth, first_line, static_cast<int>(pixels.size() / kPictureWidth));
}
// The lines go as one string, a line a row: told lines hold no line breaks.
void ShowWords(const std::string& shown, std::span<const std::string> lines, const std::string& note) {
  std::string rows;
  for (const std::string& line : lines) rows += line + "\n";
  PutWords(shown.c_str(), rows.c_str(), note.c_str());
}
void ShowCaption(const std::string& title, const std::string& sound_trouble) {
  PutCaption(title.c_str(), sound_trouble.c_str());
}
void Sleep(double ms) { SleepOnPage(ms); }
bool TakeRestartRequest() { return TakeRestart() != 0; }
void ProgramEnded() { Ended(); }
void ProgramStarting() { Starting(); }

}  // namespace vesk::web_page
