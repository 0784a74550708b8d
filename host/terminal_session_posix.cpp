// The terminal on a POSIX host: the one standard input and output are on (or
// /dev/tty), what it can do from TERM, its terminfo entry, COLORTERM and its
// answers.
#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "frontends/terminal/terminal_probe.h"
#include "frontends/terminal/terminfo.h"
#include "host/taken_terminal.h"
#include "host/terminal_session.h"

namespace vesk {
namespace {

std::string_view Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// How long the terminal has to answer the questions put to it as the magazine
// starts; its device attributes end the wait as soon as they come.
constexpr int kPatienceMs = 1000;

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

std::optional<TakenTerminal> TakeTerminal(const TerminalRequest& request, std::string& error) {
  const std::string term(Environment("TERM"));
  const auto terminfo = ReadTerminfo(term);
  if (!CanShowScreen(term, terminfo)) {
    error = "the terminal (TERM=" + term + ") cannot place the cursor, so the magazine cannot be shown in it";
    return std::nullopt;
  }
  // The Linux console knows neither the kitty protocols nor cursor shapes, and
  // prints what it does not know.
  const bool linux_console = term == "linux";
  auto tty = TtyOwner::Open({.kitty_keyboard = !linux_console, .cursor_shapes = !linux_console}, error);
  if (!tty) return std::nullopt;
  const TerminalSettings found{
      .colours = ColourModeFor(Environment("COLORTERM"), term, terminfo),
      .cursor_shapes = !linux_console,
      .closing_output_here = isatty(STDOUT_FILENO) != 0,
  };
  TerminalSettings settings = AsRequested(request, found);
  const bool under_tmux = !Environment("TMUX").empty();
  tty->TakeTitle(KeepsTitleStack(term, under_tmux));
  // The Linux console's own 16 are the VGA's; other terminals' follow a theme.
  const ProbeQuestions questions{
      .palette = settings.colours == ColourMode::Palette16 && !linux_console,
      .kitty_graphics = request.pixels == PixelChoice::Auto && !linux_console && !under_tmux,
  };
  ProbeAnswers answers;
  // The device attributes alone say whether sixel is there.
  if (questions.palette || questions.kitty_graphics) answers = AskTerminal(*tty, questions, kPatienceMs);
  std::string note;
  if (questions.palette) {
    tty->TakePalette(answers.palette ? SixteenVgaColours() : "");
    if (!answers.palette) note = "the colours are the terminal's own (it has 16 and did not say they can be set)";
  }
  settings.pictures = PictureFormFor(request.pixels, answers.kitty_graphics, answers.sixel, under_tmux);
  return TakenTerminal{std::move(tty), settings, std::move(note)};
}

}  // namespace vesk
