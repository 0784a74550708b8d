#include "frontends/sdl/sdl_frontend.h"

#include <algorithm>
#include <cstdio>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <thread>

#include "frontends/sdl/changed_lines.h"
#include "frontends/sdl/sdl_keys.h"
#include "frontends/sdl/sdl_window.h"
#include "platform/machine.h"
#include "platform/os/host_signals.h"
#include "platform/os/replacing_file.h"
#include "platform/program_halt.h"

namespace vesk {
namespace {

constexpr Nanos kMillisecond = 1'000'000;
constexpr SDL_Scancode kScreenshotKey = SDL_SCANCODE_F12;
// Shift+Insert pastes the clipboard: the program reads no Insert key (the line
// input field ignores it), so the shortcut takes nothing from it.
constexpr SDL_Scancode kPasteKey = SDL_SCANCODE_INSERT;

bool IsEnter(SDL_Scancode s) { return s == SDL_SCANCODE_RETURN || s == SDL_SCANCODE_KP_ENTER; }

// vesk-001.png, vesk-002.png ...: the first name free, created exclusively, so
// nothing is overwritten and no link planted under the name is followed. The
// stream is nullptr (errno set) when no file can be made.
std::FILE* CreateScreenshotFile(const std::filesystem::path& dir, std::filesystem::path& path) {
  for (int n = 1;; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "vesk-%03d.png", n);
    path = dir / name;
    if (std::FILE* file = CreateNewFile(path); file || errno != EEXIST) return file;
  }
}

}  // namespace

SdlFrontend::SdlFrontend(SdlOptions options)
    : options_(std::move(options)),
      window_(std::make_unique<SdlWindow>(options_.scaling)),
      event_(std::make_unique<SDL_Event>()) {}

SdlFrontend::~SdlFrontend() = default;

void SdlFrontend::Sync(Machine& machine) { pacing_.Sync(machine); }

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

void SdlFrontend::Wait(Machine& machine, Nanos until, bool for_key) {
  if (closed_with_) {
    if (for_key) HostEnd(*closed_with_);
    machine.AdvanceTo(until);
    return;
  }
  ShowWords(machine);
  pacing_.Wait(machine, until, for_key);
}

// The title follows the words; a silent run is said at once, as standard error
// is not the window.
void SdlFrontend::ShowWords(const Machine& machine) {
  if (const auto title = titles_.Next(machine.Words())) window_->SetTitle(*title);
  const std::string& trouble = machine.Words().SoundTrouble();
  if (sound_trouble_told_ || trouble.empty()) return;
  std::cerr << "vesk: " << SilentRunLine(trouble) << "\n";
  sound_trouble_told_ = true;
}

void SdlFrontend::EndIfAsked() {
  if (const int signal = TakeEndSignal()) Close(128 + signal);
}

// The clipboard is typed into the machine as the program takes its keys, and so
// are the wheel's notches.
void SdlFrontend::CaughtUp(Machine& machine) {
  typist_.TypeWhenRingEmpty(machine);
  wheel_.TapWhenTaken(machine, pacing_.Releases());
}

void SdlFrontend::PasteClipboard() {
  char* text = SDL_GetClipboardText();
  // Said at once, as the screenshot's name is: standard error is not the window.
  if (text && typist_.Paste(text)) std::cerr << "vesk: " << PasteCutLine() << "\n";
  SDL_free(text);
}

bool SdlFrontend::TakeEvent() { return SDL_PollEvent(event_.get()) != 0; }

// SDL's wait counts whole milliseconds; the rest of a millisecond is slept.
bool SdlFrontend::Sleep(Nanos remaining) {
  if (remaining == kNever) return SDL_WaitEvent(event_.get()) != 0;
  if (remaining >= kMillisecond) {
    return SDL_WaitEventTimeout(event_.get(), static_cast<int>(std::min<Nanos>(remaining / kMillisecond, 1'000'000))) != 0;
  }
  if (remaining > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(remaining));
  return false;
}

void SdlFrontend::HandleEvent(Machine& machine) {
  const SDL_Event& event = *event_;
  switch (event.type) {
    case SDL_QUIT: Close(0);
    case SDL_KEYDOWN: KeyDown(machine, event.key); break;
    case SDL_KEYUP: KeyUp(machine, event.key); break;
    case SDL_MOUSEWHEEL:
      wheel_.Turned(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        pacing_.FocusLost(machine);
        host_keys_down_.clear();
        wheel_.Forget();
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
    if (typist_.QueueBehindPaste(*pc_key)) {  // after the paste, as it was typed
      pacing_.Releases().Pressed(machine, pc_key->make);
    } else {
      pacing_.Releases().Down(machine, *pc_key);
    }
  }
}

void SdlFrontend::KeyUp(Machine& machine, const SDL_KeyboardEvent& key) {
  if (host_keys_down_.erase(key.keysym.scancode)) return;
  if (const auto make = MakeCodeFor(key.keysym.scancode)) pacing_.Releases().Up(machine, *make);
}

void SdlFrontend::SaveScreenshot() {
  std::filesystem::path path;
  std::FILE* file = CreateScreenshotFile(options_.screenshot_dir, path);
  if (!file) {
    std::cerr << "vesk: cannot create " << path.string() << ": " << std::strerror(errno) << "\n";
    return;
  }
  std::string failure = window_->SavePicture(file, path);
  if (std::fclose(file) != 0 && failure.empty()) failure = "cannot write " + path.string();
  if (failure.empty()) {
    std::cerr << "vesk: screenshot saved to " << path.string() << "\n";
  } else {
    std::error_code ec;
    std::filesystem::remove(path, ec);  // made above: nobody else's file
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
