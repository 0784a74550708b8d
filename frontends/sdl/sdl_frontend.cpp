#include "frontends/sdl/sdl_frontend.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <thread>

#include "frontends/sdl/sdl_keys.h"
#include "frontends/sdl/sdl_window.h"
#include "platform/host_signals.h"
#include "platform/machine.h"
#include "platform/program_halt.h"

namespace vesk {
namespace {

constexpr Nanos kNever = std::numeric_limits<Nanos>::max();
constexpr Nanos kMillisecond = 1'000'000;
constexpr SDL_Scancode kScreenshotKey = SDL_SCANCODE_F12;
// Shift+Insert pastes the clipboard: the program reads no Insert key (the line
// input field ignores it), so the shortcut takes nothing from it.
constexpr SDL_Scancode kPasteKey = SDL_SCANCODE_INSERT;

bool IsEnter(SDL_Scancode s) { return s == SDL_SCANCODE_RETURN || s == SDL_SCANCODE_KP_ENTER; }

// vesk-001.png, vesk-002.png ...: the first name not taken, so nothing is overwritten.
std::filesystem::path FreeScreenshotName(const std::filesystem::path& dir) {
  for (int n = 1;; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "vesk-%03d.png", n);
    std::error_code ec;
    if (!std::filesystem::exists(dir / name, ec)) return dir / name;
  }
}

// The lines in which two pictures differ, none when they are the same.
std::optional<std::pair<int, int>> ChangedLines(std::span<const Pixel> a, std::span<const Pixel> b) {
  auto line_differs = [&](int y) {
    const std::size_t at = static_cast<std::size_t>(y) * kPictureWidth;
    return !std::equal(a.begin() + at, a.begin() + at + kPictureWidth, b.begin() + at);
  };
  int first = 0;
  while (first < kPictureHeight && !line_differs(first)) ++first;
  if (first == kPictureHeight) return std::nullopt;
  int end = kPictureHeight;
  while (!line_differs(end - 1)) --end;
  return std::pair{first, end};
}

}  // namespace

SdlFrontend::SdlFrontend(SdlOptions options)
    : options_(std::move(options)), window_(std::make_unique<SdlWindow>(options_.scaling)) {}

SdlFrontend::~SdlFrontend() = default;

bool SdlFrontend::DisplayNamed() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

Nanos SdlFrontend::RealNow(const Machine& machine) {
  const auto now = std::chrono::steady_clock::now();
  if (!epoch_) epoch_ = now - std::chrono::nanoseconds(machine.Now());
  return std::chrono::duration_cast<std::chrono::nanoseconds>(now - *epoch_).count();
}

void SdlFrontend::Sync(Machine& machine) { machine.AdvanceTo(RealNow(machine)); }

// Puts up what the shown picture asks for.
void SdlFrontend::Put(const Machine& machine, const PictureUpdate& update) {
  if (update.kind == PictureUpdate::Kind::Whole) Show(machine.Frame());
  if (update.kind == PictureUpdate::Kind::PhaseRows) ShowRows(machine.Frame(), update.rows);
}

// Draws the machine's frame and puts into the window what differs from the
// picture there.
void SdlFrontend::Show(const FrameView& frame) {
  RenderFrame(frame, drawn_);
  if (const auto lines = ChangedLines(drawn_, shown_)) {
    shown_.swap(drawn_);
    window_->Show(shown_, lines->first, lines->second);
  }
}

// Memory is as it was when the picture was shown: only the rows that the new
// blink or cursor phase alters are drawn again.
void SdlFrontend::ShowRows(const FrameView& frame, RowSpan rows) {
  RenderRows(frame, shown_, rows.first, rows.end);
  window_->Show(shown_, rows.first * kCellHeight, rows.end * kCellHeight);
}

// The picture follows memory as a VGA's does (ShownPicture says what and when).
void SdlFrontend::Wait(Machine& machine, Nanos until, bool for_key) {
  if (closed_with_) {
    if (for_key) HostEnd(*closed_with_);
    machine.AdvanceTo(until);
    return;
  }
  Put(machine, shown_picture_.WaitStarts(machine, for_key));
  const Nanos limit = for_key ? kNever : until;
  while (true) {
    if (const int signal = TakeEndSignal()) Close(128 + signal);
    HandleEvents(machine, limit);
    CatchUp(machine, limit);
    if (for_key ? !machine.Keys().BufferEmpty() : machine.Now() >= until) return;
    Put(machine, shown_picture_.AtFrame(machine));
    Sleep(machine, NextWake(machine, until, for_key), limit);
  }
}

// The clock follows the wall clock up to the end of the wait; keys are stamped
// with it, so it is brought up to date before each event too.
void SdlFrontend::CatchUp(Machine& machine, Nanos limit) {
  machine.AdvanceTo(std::min(RealNow(machine), limit));
  taps_.ReleaseDue(machine);
  typist_.TypeWhenRingEmpty(machine);
}

// The clipboard is typed into the machine as the program takes its keys.
void SdlFrontend::PasteClipboard() {
  char* text = SDL_GetClipboardText();
  if (text) typist_.Paste(text);
  SDL_free(text);
}

Nanos SdlFrontend::NextWake(Machine& machine, Nanos until, bool for_key) {
  Nanos wake = for_key ? kNever : until;
  if (const auto picture = shown_picture_.NextWake(machine)) wake = std::min(wake, *picture);
  // A held key's typematic repeat puts a key into the ring the program waits for.
  if (const auto repeat = machine.Keys().NextRepeat(); repeat && for_key) wake = std::min(wake, *repeat);
  if (const auto release = taps_.NextRelease()) wake = std::min(wake, *release);
  return wake;
}

// Blocks until `wake` or the next event. SDL's wait counts whole milliseconds;
// the rest of a millisecond is slept.
void SdlFrontend::Sleep(Machine& machine, Nanos wake, Nanos limit) {
  SDL_Event event;
  bool got = false;
  const Nanos remaining = wake == kNever ? kNever : wake - RealNow(machine);
  if (remaining == kNever) {
    got = SDL_WaitEvent(&event) != 0;
  } else if (remaining >= kMillisecond) {
    got = SDL_WaitEventTimeout(&event, static_cast<int>(std::min<Nanos>(remaining / kMillisecond, 1'000'000))) != 0;
  } else if (remaining > 0) {
    std::this_thread::sleep_for(std::chrono::nanoseconds(remaining));
  }
  if (got) {
    CatchUp(machine, limit);
    Handle(machine, event);
  }
}

void SdlFrontend::HandleEvents(Machine& machine, Nanos limit) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    CatchUp(machine, limit);
    Handle(machine, event);
  }
}

void SdlFrontend::Handle(Machine& machine, const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: Close(0);
    case SDL_KEYDOWN: KeyDown(machine, event.key); break;
    case SDL_KEYUP: KeyUp(machine, event.key); break;
    case SDL_WINDOWEVENT:
      // Keys let go of elsewhere send no break code here.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        machine.Keys().ReleaseAll();
        host_keys_down_.clear();
        taps_.Forget();
      }
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        window_->Redraw();
      }
      break;
    default: break;
  }
}

// The host's own keys: Alt+Enter switches full screen, F12 saves a screenshot,
// Shift+Insert pastes the clipboard.
bool SdlFrontend::HostKey(const SDL_KeyboardEvent& key) {
  const SDL_Scancode s = key.keysym.scancode;
  if (IsEnter(s) && (key.keysym.mod & KMOD_ALT)) {
    window_->ToggleFullScreen();
  } else if (s == kScreenshotKey) {
    SaveScreenshot();
  } else if (s == kPasteKey && (key.keysym.mod & KMOD_SHIFT)) {
    PasteClipboard();
  } else {
    return false;
  }
  host_keys_down_.insert(s);
  return true;
}

// The keyboard repeats held keys itself, at the program's typematic rate; the
// host's own repeats are dropped.
void SdlFrontend::KeyDown(Machine& machine, const SDL_KeyboardEvent& key) {
  if (key.repeat || HostKey(key)) return;
  if (const auto pc_key = PcKeyFor(key.keysym.scancode, key.keysym.mod)) {
    if (typist_.Typing()) {
      taps_.Pressed(machine, pc_key->make);
      typist_.Add(*pc_key);  // after the paste, as it was typed
    } else {
      taps_.Down(machine, *pc_key);
    }
  }
}

void SdlFrontend::KeyUp(Machine& machine, const SDL_KeyboardEvent& key) {
  if (host_keys_down_.erase(key.keysym.scancode)) return;
  if (const auto make = MakeCodeFor(key.keysym.scancode)) taps_.Up(machine, *make);
}

void SdlFrontend::SaveScreenshot() {
  const std::filesystem::path path = FreeScreenshotName(options_.screenshot_dir);
  const std::string failure = window_->SavePicture(path);
  if (failure.empty()) {
    std::cerr << "vesk: screenshot saved to " << path.string() << "\n";
  } else {
    std::cerr << "vesk: " << failure << "\n";
  }
}

// Closing the window (or a signal) ends the program in order: the window goes at
// once, the exit procedure runs with its waits no longer paced by the clock.
void SdlFrontend::Close(int exit_code) {
  closed_with_ = exit_code;
  window_->Hide();
  HostEnd(exit_code);
}

}  // namespace vesk
