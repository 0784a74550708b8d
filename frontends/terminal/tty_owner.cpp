// What the terminal is sent as the magazine takes it and gives it back, the same
// on every host; the host's side (modes, waits, signals) is in tty_owner_posix.cpp
// or tty_owner_windows.cpp.
#include "frontends/terminal/tty_owner.h"

#include <algorithm>
#include <chrono>
#include <string_view>

namespace vesk {
namespace {

Nanos SteadyNow() { return std::chrono::steady_clock::now().time_since_epoch().count(); }

// XTWINOPS 22 and 23 with 0: the icon's and the window's title together.
constexpr std::string_view kPushTitle = "\x1b[22;0t";
constexpr std::string_view kPopTitle = "\x1b[23;0t";

}  // namespace

std::string TtyOwner::RestoreBytes() const {
  std::string bytes = "\x1b[?2004l";
  if (options_.kitty_keyboard) bytes += "\x1b[<u";
  if (options_.whole_screen) bytes += "\x1b[0m\x1b[?7h";
  if (options_.cursor_shapes) bytes += "\x1b[0 q";
  if (options_.whole_screen) bytes += "\x1b[?25h";
  if (palette_taken_) bytes += "\x1b]104\x1b\\";
  if (title_taken_) bytes += title_stack_ ? kPopTitle : "\x1b]2;\x1b\\";
  if (in_alternate_) bytes += clear_on_leaving_ + "\x1b[?1049l";
  return bytes;
}

void TtyOwner::Enter() {
  TakeModes();
  // For the whole screen: alternate screen, autowrap off, cursor hidden, colours
  // reset, screen cleared. Bracketed paste on; then the kitty protocol with event types, all keys as sequences and their
  // text (flags 1, 2, 8, 16), and the query whose answer says whether it took.
  std::string bytes = options_.whole_screen ? "\x1b[?1049h\x1b[?7l\x1b[?25l\x1b[0m\x1b[2J" : "";
  bytes += "\x1b[?2004h";
  if (options_.kitty_keyboard) bytes += "\x1b[>27u\x1b[?u";
  bytes += palette_;
  if (title_taken_ && title_stack_) bytes += kPushTitle;
  in_alternate_ = options_.whole_screen;
  entered_ = true;
  ArmCrashRestore();
  WriteAll(bytes);
}

void TtyOwner::LeaveAlternateScreen() {
  if (!in_alternate_) return;
  WriteAll(clear_on_leaving_ + "\x1b[0m\x1b[?7h\x1b[?1049l");
  in_alternate_ = false;
  ArmCrashRestore();
}

void TtyOwner::Restore() {
  if (!entered_) return;
  WriteAll(RestoreBytes());
  GiveModesBack();
  DisarmCrashRestore();
  entered_ = false;
  in_alternate_ = false;
}

void TtyOwner::StopHere() {
  Restore();
  StopProcess();
  Enter();
}

void TtyOwner::ClearOnLeaving(std::string bytes) {
  clear_on_leaving_ = std::move(bytes);
  ArmCrashRestore();
}

void TtyOwner::TakePalette(std::string set) {
  palette_taken_ = true;
  palette_ = std::move(set);
  ArmCrashRestore();
  WriteAll(palette_);
}

void TtyOwner::TakeTitle(bool stack) {
  title_taken_ = true;
  title_stack_ = stack;
  ArmCrashRestore();
  if (stack) WriteAll(kPushTitle);
}

void TtyOwner::Hurry() {
  if (!hurry_until_) hurry_until_ = SteadyNow() + Nanos{kHurryMs} * 1'000'000;
}

bool TtyOwner::WaitWritable(int patience_ms) {
  if (hurry_until_) {
    const auto left_ms = static_cast<int>(std::max<Nanos>(*hurry_until_ - SteadyNow(), 0) / 1'000'000);
    patience_ms = std::min(patience_ms, left_ms);
  }
  return PollWritable(patience_ms);
}

// The last bytes of a run must arrive: wait for the terminal, but not forever.
void TtyOwner::WriteAll(std::string_view bytes) {
  constexpr int kPatienceMs = 2000;
  while (!bytes.empty()) {
    const long n = WriteSome(bytes);
    if (n < 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
    if (bytes.empty() || !WaitWritable(kPatienceMs)) return;
  }
}

}  // namespace vesk
