/*
 * Turns a taken terminal into one session. The request picks line mode or the full screen, and the
 * owner, settings and note then move into an object that builds the frontend on them. Finish ends
 * the display before it gives the terminal back. A failed take comes out as null, with the error
 * text left as the taking step set it.
 */
#include "host/terminal_session.h"

#include <iostream>

#include "frontends/render/screen_title.h"
#include "host/taken_terminal.h"
#include "platform/typist.h"

namespace vesk {
namespace {

class TtySession : public TerminalSession {
 public:
  explicit TtySession(TakenTerminal taken)
      : tty_(std::move(taken.tty)),
        frontend_(std::make_unique<TerminalFrontend>(*tty_, taken.settings)),
        shows_closing_output_(taken.settings.closing_output_here),
        note_(std::move(taken.note)) {}

  Frontend& Display() override { return *frontend_; }
  void Finish(Machine& machine) override {
    frontend_->Finish(machine);
    // The owner goes before anything is written to standard error, so the lines below land on the
    // terminal as it was found. The frontend must outlive it, as PasteWasCut is still asked.
    tty_.reset();
    if (!note_.empty()) std::cerr << "vesk: " << note_ << "\n";
    if (frontend_->PasteWasCut()) std::cerr << "vesk: " << PasteCutLine() << "\n";
    if (const std::string& trouble = machine.Words().SoundTrouble(); !trouble.empty()) {
      std::cerr << "vesk: " << SilentRunLine(trouble) << "\n";
    }
  }
  bool ShowsClosingOutput() const override { return shows_closing_output_; }

 private:
  // Declared before frontend_, which is built from *tty_: members are initialised in this order
  // and destroyed in reverse.
  std::unique_ptr<TtyOwner> tty_;
  std::unique_ptr<TerminalFrontend> frontend_;
  bool shows_closing_output_;
  std::string note_;
};

}  // namespace

TerminalSettings AsRequested(const TerminalRequest& request, TerminalSettings found) {
  // Baud alone comes from the request; the other fields stay as found.
  found.baud = request.baud;
  return found;
}

// Any terminal that takes lines will do, even one that cannot place the
// cursor; the closing output is told in the same lines.
std::optional<TakenTerminal> TakeTerminalForLines(const TerminalRequest& request, std::string& error) {
  auto tty = TtyOwner::Open({.kitty_keyboard = false, .cursor_shapes = false, .whole_screen = false}, error);
  if (!tty) return std::nullopt;
  const TerminalSettings settings = AsRequested(
      request, {.cursor_shapes = false, .closing_output_here = true, .told_lines = true});
  return TakenTerminal{std::move(tty), settings, ""};
}

std::unique_ptr<TerminalSession> TerminalSession::Open(const TerminalRequest& request, std::string& error) {
  auto taken = request.told_lines ? TakeTerminalForLines(request, error) : TakeTerminal(request, error);
  if (!taken) return nullptr;
  return std::make_unique<TtySession>(std::move(*taken));
}

}  // namespace vesk
