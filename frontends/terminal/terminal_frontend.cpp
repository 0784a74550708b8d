#include "frontends/terminal/terminal_frontend.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>

#include "frontends/pacing/frame_schedule.h"
#include "platform/os/host_signals.h"
#include "platform/pc_keys.h"
#include "platform/program_halt.h"

namespace vesk {
namespace {

// A terminal without the kitty protocol's event types only says a key came, and
// again as its own repeat (after its delay, 500 ms in most) keeps it coming.
constexpr HoldGuess kTerminalHolds{
    .first_hold = 80'000'000, .repeat_gap = 800'000'000, .repeat_hold = 200'000'000};

// `forms` from the fullest to the shortest: the first that fits, centred on
// `row` (from 1); the last one cut when none does.
std::string CentredLine(std::initializer_list<std::string> forms, int row, int columns) {
  std::string text = *std::prev(forms.end());
  for (const std::string& form : forms) {
    if (static_cast<int>(form.size()) <= columns) {
      text = form;
      break;
    }
  }
  if (static_cast<int>(text.size()) > columns) text.resize(static_cast<std::size_t>(columns));
  const int column = (columns - static_cast<int>(text.size())) / 2 + 1;
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H" + text;
}

// What a terminal too small for the screen shows: how large it must be, and
// how to leave without enlarging it.
std::string EnlargeRequest(const TerminalSize& size) {
  const std::string needed = std::to_string(kColumns) + " x " + std::to_string(kRows - 1);
  const int row = size.rows / 2 + 1;
  std::string bytes = CentredLine({"Please make the terminal at least " + needed + " (it is " +
                                       std::to_string(size.columns) + " x " + std::to_string(size.rows) + ").",
                                   needed + ", please"},
                                  row, size.columns);
  if (row < size.rows) bytes += CentredLine({"Esc or Ctrl-C to leave.", "Esc: leave"}, row + 1, size.columns);
  return bytes;
}

}  // namespace

TerminalFrontend::TerminalFrontend(TtyOwner& tty, TerminalSettings settings)
    : tty_(tty), settings_(settings), encoder_(settings.colours, settings.cursor_shapes), console_(settings.colours) {
  if (settings_.pictures == PictureForm::Kitty) tty_.ClearOnLeaving(KittyPicture::DeleteBytes());
  if (settings_.baud != 0) line_.emplace(settings_.baud);
}

void TerminalFrontend::Sync(Machine& machine) { pacing_.Sync(machine); }

void TerminalFrontend::Wait(Machine& machine, Nanos until, bool for_key) { pacing_.Wait(machine, until, for_key); }

void TerminalFrontend::PollKeyboard(Machine& machine) {
  Sync(machine);
  TakeInput(machine);
}

void TerminalFrontend::EndIfAsked() {
  if (leave_code_) HostEnd(*std::exchange(leave_code_, std::nullopt));
  if (end_signal_ == 0) return;
  const int signal_number = end_signal_;
  end_signal_ = 0;
  HostEnd(128 + signal_number);
}

// The pasted keys and the Esc timeout go by the clock as it catches up.
void TerminalFrontend::CaughtUp(Machine& machine) {
  if (Shown()) typist_.TypeWhenRingEmpty(machine);
  if (decoder_.Patience()) Deliver(machine, decoder_.Silence(pacing_.RealNow(machine) - last_input_));
}

// The shared picture's schedule is a VGA's; the terminal shows its own: the
// images the blink and the cursor's phases, the text the blink (the terminal
// blinks its own cursor).
std::optional<Nanos> TerminalFrontend::NextWake(const Machine& machine, const ShownPicture&) const {
  std::optional<Nanos> wake;
  auto earlier = [&wake](std::optional<Nanos> t) {
    if (t) wake = std::min(wake.value_or(kNever), *t);
  };
  if (const auto patience = decoder_.Patience()) earlier(last_input_ + *patience);
  if (pixel_place_ && !closing_) {
    if (const auto next = NextPhaseChange(machine.Frame(), machine.FrameNumber())) earlier(FrameStart(*next));
  } else if (picture_blinks_ && placement_ && !closing_) {
    earlier(FrameStart(NextBlinkChange(machine.FrameNumber())));
  }
  return wake;
}

// The wait is on the terminal's input, on its taking the output under way, and
// on the signals; while the line has yet to carry what went before, on the time
// it takes more instead of the terminal, which would take it at once. Keys are
// read meanwhile as ever.
bool TerminalFrontend::Sleep(Nanos remaining) {
  std::optional<Nanos> timeout;
  if (remaining != kNever) timeout = std::max<Nanos>(remaining, 0);
  const Nanos now = SteadyNanos();
  const Nanos line_ready = LineTakesMore(now);
  if (line_ready > now) timeout = std::min(timeout.value_or(kNever), line_ready - now);
  ready_ = tty_.Wait({.input = !input_gone_, .output = Pending() && line_ready <= now, .signals = true}, timeout);
  if (line_ready > now && SteadyNanos() >= line_ready) ready_.output = true;
  return ready_.input || ready_.output || ready_.signals;
}

void TerminalFrontend::HandleEvent(Machine& machine) {
  const TtyOwner::Events ready = std::exchange(ready_, {});
  if (ready.signals) TakeSignals();
  if (ready.output) Flush();
  if (ready.input) TakeInput(machine);
}

// Each round of a wait puts up the frame as it is now, whatever the shared
// picture asks: the encoder writes only what differs from the terminal's, and a
// frame dropped while the terminal was busy goes out once it has taken the last.
void TerminalFrontend::Put(const Machine& machine, const PictureUpdate&) { Present(machine); }

void TerminalFrontend::TakeInput(Machine& machine) {
  if (input_gone_) return;
  std::array<char, 4096> buffer{};
  for (;;) {
    const long n = tty_.ReadSome(buffer);
    if (n == 0) return;
    if (n < 0) {
      input_gone_ = true;
      if (end_signal_ == 0) end_signal_ = end_signal::kHangUp;
      HurryTheEnd();
      return;
    }
    last_input_ = pacing_.RealNow(machine);
    Deliver(machine, decoder_.Feed(std::string_view(buffer.data(), static_cast<std::size_t>(n))));
  }
}

// While the terminal is too small the reader cannot see what a key would do:
// keys and pastes are dropped then, only a key's release still goes through, so
// that no key stays down.
void TerminalFrontend::Deliver(Machine& machine, const std::vector<TermInput>& inputs) {
  Fit();
  for (const TermInput& input : inputs) {
    if (const auto* flags = std::get_if<KittyFlags>(&input)) {
      event_types_ = (flags->flags & 2) != 0;
    } else if (const auto* paste = std::get_if<PastedText>(&input)) {
      if (Shown() && typist_.Paste(paste->utf8)) paste_cut_ = true;
      if (row_window_) row_window_->KeyPressed();
    } else if (std::holds_alternative<TerminalReply>(input)) {
      continue;  // a late answer to a question asked at the start
    } else {
      const TermKey& key = std::get<TermKey>(input);
      if (!Shown() && key.action != KeyAction::Release) {
        LeaveOnEscOrCtrlC(key);
        continue;
      }
      if (row_window_ && key.action != KeyAction::Release) row_window_->KeyPressed();
      // A key pressed during a paste comes after it, as it was typed; Esc and Ctrl-C stop it.
      if (key.action != KeyAction::Press || !typist_.QueueBehindPaste(key.key)) Feed(machine, key);
    }
  }
  if (Shown()) typist_.TypeWhenRingEmpty(machine);
}

// With the kitty protocol's event types a key goes down and up when the terminal
// says so and repeats at the typematic rate the program set, as a PC keyboard
// does; without them it counts as held while the terminal's own repeat keeps
// coming.
void TerminalFrontend::Feed(Machine& machine, const TermKey& key) {
  KeyReleases& releases = pacing_.Releases();
  if (!event_types_) {
    if (key.action != KeyAction::Release) releases.Came(machine, key.key, kTerminalHolds);
  } else if (key.action == KeyAction::Press) {
    releases.Down(machine, key.key);
  } else if (key.action == KeyAction::Release) {
    releases.Up(machine, key.key.make);
  }
}

// Too small to show the screen, the terminal still lets the reader leave: Esc
// as the main menu's Esc does (exit code 0), Ctrl-C as SIGINT does (130).
void TerminalFrontend::LeaveOnEscOrCtrlC(const TermKey& key) {
  constexpr std::uint8_t kCtrlC = 3;
  if (key.key.make == make::kEsc) leave_code_ = 0;
  if (key.key.word.character == kCtrlC) leave_code_ = 128 + end_signal::kInterrupt;
}

void TerminalFrontend::TakeSignals() {
  const TtyOwner::Signals signals = tty_.TakeSignals();
  if (signals.end != 0) {
    end_signal_ = signals.end;
    HurryTheEnd();
  }
  if (signals.stop) StepAside();
  if (signals.stop || signals.continued || signals.resized) fitted_ = false;
}

// Ctrl-Z from outside (SIGTSTP): the terminal goes back to the shell while we are
// stopped, and is taken again, and redrawn, when we go on.
void TerminalFrontend::StepAside() {
  Drain();
  tty_.StopHere();
  if (closing_) tty_.LeaveAlternateScreen();
}

// Where our screen stands: centred in a terminal that is large enough, 24 of
// its rows in one a row short; a terminal too small shows a request to enlarge
// it instead.
void TerminalFrontend::Fit() {
  if (fitted_ || closing_ || settings_.told_lines) return;
  fitted_ = true;
  const TerminalSize size = tty_.Size().value_or(TerminalSize{kRows, kColumns});
  encoder_.Forget();
  titles_ = {};  // a stop gave the terminal's own back
  kitty_.Forget();
  sixel_.Forget();
  placement_.reset();
  pixel_place_ = settings_.pictures != PictureForm::Text ? PixelPlacementFor(size) : std::nullopt;
  cell_height_ = size.pixel_height / std::max(size.rows, 1);
  const bool text_fits = !pixel_place_ && size.rows >= kRows - 1 && size.columns >= kColumns;
  if (!text_fits || size.rows >= kRows) row_window_.reset();
  else if (!row_window_) row_window_.emplace(size.rows);
  if (text_fits) {
    placement_ = Placement{std::max(size.rows - kRows, 0) / 2, (size.columns - kColumns) / 2, size.rows, size.columns};
  }
  std::string bytes = "\x1b[0m\x1b[?25l\x1b[2J";
  // The image goes with the clearing (kitty's does), and a terminal that
  // shrank below the picture keeps none of it.
  if (settings_.pictures == PictureForm::Kitty) bytes += KittyPicture::DeleteBytes();
  if (!placement_ && !pixel_place_) bytes += EnlargeRequest(size);
  out_.erase(0, sent_);  // what is under way goes out first
  sent_ = 0;
  out_ += bytes;
  Flush();
}

void TerminalFrontend::Present(const Machine& machine) {
  Fit();
  if (tty_gone_ || Pending()) return;  // the terminal has not taken the last frame: this one is dropped
  if (end_signal_ != 0 && !closing_) return;  // the run is ending: no frame is begun that the end would cut
  std::string bytes;
  if (tty_.TitleTaken() && !closing_) {
    if (const auto title = titles_.Next(machine.Words())) bytes = "\x1b]2;" + *title + "\x1b\\";
  }
  const FrameView frame = machine.Frame();
  if (settings_.told_lines) {
    // The closing output is told once it is whole, when the program has ended.
    if (!closing_) bytes = told_.Next(machine);
  } else if (closing_) {
    console_.Draw(frame, tty_.Size().value_or(TerminalSize{kRows, kColumns}).columns, bytes);
  } else if (pixel_place_ && settings_.pictures == PictureForm::Sixel) {
    sixel_.Encode(frame, *pixel_place_, cell_height_, bytes);
  } else if (pixel_place_) {
    kitty_.Encode(frame, *pixel_place_, cell_height_, bytes);
  } else if (placement_) {
    TermPicture picture = PictureOf(frame, settings_.colours);
    picture_blinks_ = picture.has_blink;
    if (row_window_) ShowRowsInFocus(picture);
    encoder_.Encode(picture, *placement_, bytes);
  }
  if (!bytes.empty()) Send(std::move(bytes));
}

// A terminal one row short shows the rows in focus, the side left out marked.
// When they move, every cell is written again.
void TerminalFrontend::ShowRowsInFocus(TermPicture& picture) {
  if (row_window_->Follow(picture)) encoder_.Forget();
  placement_->top = -row_window_->First();
  row_window_->MarkHiddenSide(picture, settings_.colours);
}

void TerminalFrontend::Send(std::string bytes) {
  out_ = std::move(bytes);
  sent_ = 0;
  Flush();
}

void TerminalFrontend::Flush(Pace pace) {
  while (Pending()) {
    std::string_view rest = std::string_view(out_).substr(sent_);
    if (line_) {
      const std::size_t allowed = line_->Allowed(SteadyNanos());
      if (pace == Pace::Line) rest = rest.substr(0, allowed);
    }
    if (rest.empty()) return;
    const long n = tty_.WriteSome(rest);
    if (n < 0) tty_gone_ = true;
    if (n <= 0) return;
    sent_ += static_cast<std::size_t>(n);
    if (line_) line_->Carried(static_cast<std::size_t>(n));
  }
}

// When the line takes more of what is under way: `now` when it does now, or
// when nothing is under way.
Nanos TerminalFrontend::LineTakesMore(Nanos now) const {
  return line_ && Pending() ? line_->NextBurst(out_.size() - sent_, now) : now;
}

// Waits until the terminal has taken what is under way (a frame must not be cut
// off before the terminal changes mode), but not for ever: two seconds in all,
// however slowly it takes it; then the rest is cut short.
void TerminalFrontend::Drain() {
  constexpr Nanos kPatience = 2'000'000'000;
  if (!WaitTaken(kPatience, Pace::Line)) CutShort();
}

// Whether the terminal has taken all that is under way within `patience`, at
// the line's speed or free of it.
bool TerminalFrontend::WaitTaken(Nanos patience, Pace pace) {
  const Nanos deadline = SteadyNanos() + patience;
  while (Pending()) {
    const Nanos now = SteadyNanos();
    const Nanos left = deadline - now;
    const Nanos line_ready = pace == Pace::Line ? LineTakesMore(now) : now;
    if (left <= 0) return false;
    if (line_ready > now) {
      tty_.Wait({}, std::min(line_ready, deadline) - now);
    } else if (!tty_.WaitWritable(static_cast<int>(left / 1'000'000) + 1)) {
      return false;
    }
    Flush(pace);
  }
  return true;
}

// An end from outside (a signal, the terminal gone) waits for no line: what
// follows goes as fast as the terminal takes it, within the hurried patience.
void TerminalFrontend::HurryTheEnd() {
  tty_.Hurry();
  line_.reset();
  CutShort();
}

// An end from outside (a signal, the terminal gone) or a terminal that takes
// too long: what is under way is dropped, so that the end waits for no frame
// (a 7x sixel frame takes a slow terminal seconds), and its sequence closed,
// so that what follows is not taken as the image's data. ST ends a sixel's DCS
// or kitty's APC and is ignored outside one; kitty is told the image's data
// has ended (q=2: no error is answered into the shell's input).
void TerminalFrontend::CutShort() {
  if (!Pending()) return;
  out_ = "\x1b\\";
  if (settings_.pictures == PictureForm::Kitty) out_ += "\x1b_Gm=0,q=2;\x1b\\";
  sent_ = 0;
  kitty_.Forget();
  sixel_.Forget();
  constexpr Nanos kCutPatience = 500'000'000;
  WaitTaken(kCutPatience, Pace::Free);
}

void TerminalFrontend::ProgramEnding(Machine&) {
  if (!settings_.closing_output_here || closing_) return;
  Drain();
  tty_.LeaveAlternateScreen();
  closing_ = true;
}

void TerminalFrontend::Finish(Machine& machine) {
  ProgramEnding(machine);
  Drain();
  if (settings_.told_lines) {
    Send(ToldLines::Closing(machine));
  } else {
    Present(machine);
  }
  Drain();
  tty_.Restore();
}

}  // namespace vesk
