#include "host/terminal_session.h"

#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string_view>

#include "frontends/terminal/terminal_frontend.h"
#include "frontends/terminal/terminal_kind.h"
#include "frontends/terminal/terminal_probe.h"
#include "frontends/terminal/tty_owner.h"

namespace vesk {
namespace {

std::string_view Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// How long the terminal has to answer the questions put to it as the magazine
// starts; its device attributes end the wait as soon as they come.
constexpr int kPatienceMs = 1000;

class TtySession : public TerminalSession {
 public:
  TtySession(std::unique_ptr<TtyOwner> tty, TerminalSettings settings, std::string note)
      : tty_(std::move(tty)),
        frontend_(std::make_unique<TerminalFrontend>(*tty_, settings)),
        shows_closing_output_(settings.closing_output_here),
        note_(std::move(note)) {}

  Frontend& Display() override { return *frontend_; }
  void Finish(Machine& machine) override {
    frontend_->Finish(machine);
    tty_.reset();
    if (!note_.empty()) std::cerr << "vesk: " << note_ << "\n";
  }
  bool ShowsClosingOutput() const override { return shows_closing_output_; }

 private:
  std::unique_ptr<TtyOwner> tty_;
  std::unique_ptr<TerminalFrontend> frontend_;
  bool shows_closing_output_;
  std::string note_;  // one line for standard error once the terminal is back
};

}  // namespace

bool TerminalIsTheDisplay(const HostOptions& options) {
  const bool display = !Environment("DISPLAY").empty() || !Environment("WAYLAND_DISPLAY").empty();
  return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO) && !display && options.keys.empty();
}

std::optional<ColourMode> StandardOutputColours() {
  if (!isatty(STDOUT_FILENO)) return std::nullopt;
  const std::string term(Environment("TERM"));
  return ColourModeFor(Environment("COLORTERM"), term, ReadTerminfo(term));
}

std::unique_ptr<TerminalSession> TerminalSession::Open(PixelChoice pixels, std::string& error) {
  const std::string term(Environment("TERM"));
  const auto terminfo = ReadTerminfo(term);
  if (!CanShowScreen(term, terminfo)) {
    error = "the terminal (TERM=" + term + ") cannot place the cursor, so the magazine cannot be shown in it";
    return nullptr;
  }
  // The Linux console knows neither the kitty protocols nor cursor shapes, and
  // prints what it does not know.
  const bool linux_console = term == "linux";
  auto tty = TtyOwner::Open({.kitty_keyboard = !linux_console, .cursor_shapes = !linux_console}, error);
  if (!tty) return nullptr;
  const ColourMode colours = ColourModeFor(Environment("COLORTERM"), term, terminfo);
  const bool under_tmux = !Environment("TMUX").empty();
  // The Linux console's own 16 are the VGA's; other terminals' follow a theme.
  const ProbeQuestions questions{
      .palette = colours == ColourMode::Palette16 && !linux_console,
      .kitty_graphics = pixels == PixelChoice::Auto && !linux_console && !under_tmux,
  };
  ProbeAnswers answers;
  // The device attributes alone say whether sixel is there.
  if (questions.palette || questions.kitty_graphics) answers = AskTerminal(*tty, questions, kPatienceMs);
  std::string note;
  if (questions.palette) {
    tty->TakePalette(answers.palette ? SixteenVgaColours() : "");
    if (!answers.palette) note = "the colours are the terminal's own (it has 16 and did not say they can be set)";
  }
  const TerminalSettings settings{
      .colours = colours,
      .cursor_shapes = !linux_console,
      .pictures = PictureFormFor(pixels, answers.kitty_graphics, answers.sixel, under_tmux),
      .closing_output_here = isatty(STDOUT_FILENO) != 0,
  };
  return std::make_unique<TtySession>(std::move(tty), settings, std::move(note));
}

}  // namespace vesk
