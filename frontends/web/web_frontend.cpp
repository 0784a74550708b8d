#include "frontends/web/web_frontend.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "frontends/sdl/sdl_keys.h"
#include "frontends/web/web_page.h"
#include "platform/machine.h"
#include "platform/program_halt.h"

namespace vesk {
namespace {

constexpr double kNanosPerMilli = 1e6;

// For the page's tests: the machine of the run, the reads of port 60h with no
// key down, and whether the program waits for a key now.
const Machine* g_running = nullptr;
std::int64_t g_port_reads = 0;
bool g_waiting_for_key = false;

// Marks a key wait while it lasts, also when the run ends in it.
class KeyWaitMark {
 public:
  KeyWaitMark() { g_waiting_for_key = true; }
  ~KeyWaitMark() { g_waiting_for_key = false; }
  KeyWaitMark(const KeyWaitMark&) = delete;
  KeyWaitMark& operator=(const KeyWaitMark&) = delete;
};

// 0x00RRGGBB as the canvas's bytes R, G, B, opaque.
constexpr std::uint32_t CanvasPixel(Pixel p) {
  return 0xFF000000u | (p & 0xFFu) << 16 | (p & 0xFF00u) | (p >> 16 & 0xFFu);
}

}  // namespace

// The retraces the running machine has counted: the page's tests set them
// against the wall clock.
extern "C" EMSCRIPTEN_KEEPALIVE double vesk_frame_number() {
  return g_running ? static_cast<double>(g_running->FrameNumber()) : -1.0;
}

// The times the program has asked for input: negative while it waits for a key.
extern "C" EMSCRIPTEN_KEEPALIVE double vesk_input_asks() {
  return g_waiting_for_key ? -1.0 : static_cast<double>(g_port_reads);
}

WebFrontend::WebFrontend() : event_(std::make_unique<SDL_Event>()) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 ||
      !SDL_CreateWindow("VESK Magazine", 0, 0, kPictureWidth, kPictureHeight, 0)) {
    throw std::runtime_error(std::string("SDL: ") + SDL_GetError());
  }
}

WebFrontend::~WebFrontend() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

void WebFrontend::Start(Machine& machine) {
  pacing_.Restart();
  teller_ = WordsTeller{};
  shown_.clear();
  titles_ = {};
  ending_ = false;
  g_running = &machine;
  web_page::ProgramStarting();
}

void WebFrontend::AwaitRestart(Machine& machine) {
  g_running = nullptr;  // the machine goes with the run: the page's tests may ask before the next start
  if (ending_) return;  // the page asked for the new start that ended this run
  Put(machine, pacing_.Picture().WaitStarts(machine, /*for_key=*/true));  // as a key is, the user is awaited
  web_page::ShowWords(shown_, ConsoleLinesToTell(machine.Screen(), machine.Frame().cursor_row), "");
  web_page::ProgramEnded();
  // The banner stays as DOS's screen does after a program: its cursor blinks on
  // through the program's own kind of wait, one without end (its keys go to the
  // ended machine, which nothing reads), until EndIfAsked takes the page's
  // restart and ends it as it ends a run.
  try {
    pacing_.Wait(machine, kNever, /*for_key=*/false);
  } catch (const ProgramHalt&) {
  }
}

void WebFrontend::Sync(Machine& machine) { pacing_.Sync(machine); }

void WebFrontend::PollKeyboard(Machine&) { ++g_port_reads; }

// Puts up what the shown picture asks for, and the words said since.
void WebFrontend::Put(const Machine& machine, const PictureUpdate& update) {
  if (update.kind == PictureUpdate::Kind::Whole) Show(machine.Frame());
  if (update.kind == PictureUpdate::Kind::PhaseRows) ShowRows(machine.Frame(), update.rows);
  TellWords(machine);
}

void WebFrontend::Show(const FrameView& frame) {
  RenderFrame(frame, picture_);
  PutLines(0, kPictureHeight);
}

// The line mode's telling, given to the page when it has something new.
void WebFrontend::TellWords(const Machine& machine) {
  const Telling told = teller_.TellApart(machine.Words());
  const std::string& shown = machine.Words().Words().shown;
  if (told.lines.empty() && told.note.empty() && shown == shown_) return;
  shown_ = shown;
  web_page::ShowWords(shown_, told.lines, told.note);
}

// Memory is as it was when the picture was shown: only the rows that the new
// blink or cursor phase alters are drawn and put up again.
void WebFrontend::ShowRows(const FrameView& frame, RowSpan rows) {
  RenderRows(frame, picture_, rows.first, rows.end);
  PutLines(rows.first * kCellHeight, rows.end * kCellHeight);
}

void WebFrontend::PutLines(int first, int end) {
  const auto from = static_cast<std::size_t>(first) * kPictureWidth;
  const auto count = static_cast<std::size_t>(end - first) * kPictureWidth;
  const std::span lines = std::span(canvas_).subspan(from, count);
  std::transform(picture_.begin() + static_cast<std::ptrdiff_t>(from),
                 picture_.begin() + static_cast<std::ptrdiff_t>(from + count), lines.begin(), CanvasPixel);
  web_page::ShowLines(lines, first);
}

void WebFrontend::Wait(Machine& machine, Nanos until, bool for_key) {
  if (ending_) {
    if (for_key) HostEnd(0);
    machine.AdvanceTo(until);
    return;
  }
  std::optional<KeyWaitMark> key_wait;
  if (for_key) key_wait.emplace();
  ShowCaption(machine);
  pacing_.Wait(machine, until, for_key);
}

void WebFrontend::ShowCaption(const Machine& machine) {
  const auto title = titles_.Next(machine.Words());
  const std::string& trouble = machine.Words().SoundTrouble();
  if (!title && trouble == shown_trouble_) return;
  shown_trouble_ = trouble;
  web_page::ShowCaption(ScreenTitle(machine.Words()), trouble);
}

void WebFrontend::EndIfAsked() {
  if (!web_page::TakeRestartRequest()) return;
  ending_ = true;
  HostEnd(0);
}

bool WebFrontend::TakeEvent() { return SDL_PollEvent(event_.get()) != 0; }

// One sleep to the deadline, rounded up to the browser's whole milliseconds; the
// events that came meanwhile are taken after it.
bool WebFrontend::Sleep(Nanos remaining) {
  if (remaining == kNever) {
    web_page::Sleep(-1);
  } else if (remaining > 0) {
    web_page::Sleep(std::ceil(static_cast<double>(remaining) / kNanosPerMilli));
  }
  return false;
}

// The browser's own repeats are dropped: the keyboard repeats held keys itself,
// at the program's typematic rate.
void WebFrontend::HandleEvent(Machine& machine) {
  const SDL_Event& event = *event_;
  switch (event.type) {
    case SDL_KEYDOWN:
      if (event.key.repeat) break;
      if (const auto key = PcKeyFor(event.key.keysym.scancode, event.key.keysym.mod)) pacing_.Releases().Down(machine, *key);
      break;
    case SDL_KEYUP:
      if (const auto make = MakeCodeFor(event.key.keysym.scancode)) pacing_.Releases().Up(machine, *make);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) pacing_.FocusLost(machine);
      break;
    default: break;
  }
}

}  // namespace vesk
