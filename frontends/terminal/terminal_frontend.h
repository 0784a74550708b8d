// The PC stand-in shown in a real terminal, locally or over SSH. The machine's
// clock follows the wall clock: the program's waits are the shared wall-clock
// wait's (frontends/pacing), which sleeps in the terminal owner's wait on the
// terminal, the signals and the next deadline (a key's release, a typematic
// repeat, the Esc timeout, the blink), never spinning.
// Frames are written at the waits, one write each, as text or, where the
// terminal takes pictures and its pixels can show the VGA's, as an image; while
// the terminal has not taken the last one, new ones are dropped, not queued, so
// a slow link never holds the program back, and an end from outside (a signal,
// the terminal gone) drops the one under way instead of waiting for it. A line
// speed (--baud) holds the writes to it, so a slower line shows fewer frames of
// a magazine that keeps its own time. A paste
// is typed into the machine as the program takes its keys. A terminal of 24
// rows shows the 24 the reader is looking at (see row_window.h); while the
// terminal is too small to show the screen, nothing typed reaches the program,
// and Esc or Ctrl-C ends the run. State: the wall-clock wait, the bytes the
// terminal has yet to take, where our 80 x 25 stands and which of its rows
// show, the pasted keys not typed yet (and whether a paste was cut), whether
// the terminal reports key releases, whether the closing output has begun, the
// title given, the line's pace and, in the line mode, the words told (which say what the title
// would).
#pragma once

#include <optional>
#include <string>

#include "frontends/pacing/wall_clock_pacing.h"
#include "frontends/render/screen_title.h"
#include "frontends/terminal/console_writer.h"
#include "frontends/terminal/key_decoder.h"
#include "frontends/terminal/kitty_picture.h"
#include "frontends/terminal/line_pace.h"
#include "frontends/terminal/row_window.h"
#include "frontends/terminal/sixel_picture.h"
#include "frontends/terminal/terminal_kind.h"
#include "frontends/terminal/screen_encoder.h"
#include "frontends/terminal/told_lines.h"
#include "frontends/terminal/tty_owner.h"
#include "platform/frontend.h"
#include "platform/machine.h"
#include "platform/typist.h"

namespace vesk {

struct TerminalSettings {
  ColourMode colours = ColourMode::TrueColour;
  bool cursor_shapes = true;  // DECSCUSR: block or underline as the program sets it
  // The picture as images (kitty's or sixel) wherever the terminal's pixels hold
  // half of 720x400 (pixel_placement.h); the text otherwise.
  PictureForm pictures = PictureForm::Text;
  // The closing output is drawn on the normal screen (standard output is this
  // terminal); otherwise the host writes it to standard output itself.
  bool closing_output_here = true;
  // The line mode: the screen's words told as plain lines instead of any picture.
  bool told_lines = false;
  // The line's bits a second (--baud, LinePace's range); 0: as fast as the
  // terminal takes the bytes.
  int baud = 0;
};

class TerminalFrontend : public Frontend, private PacedFrontend {
 public:
  TerminalFrontend(TtyOwner& tty, TerminalSettings settings);

  void Sync(Machine& machine) override;
  void Wait(Machine& machine, Nanos until, bool for_key) override;
  void PollKeyboard(Machine& machine) override;
  void ProgramEnding(Machine& machine) override;
  // The program has ended: the last frame of its closing output, then the
  // terminal as it was found.
  void Finish(Machine& machine);
  // Whether a paste was longer than the typist types: the host says so once the
  // terminal is given back, where the line cannot break the screen.
  bool PasteWasCut() const { return paste_cut_; }

 private:
  void EndIfAsked() override;
  bool TakeEvent() override { return false; }  // events come only from the wait on the terminal
  bool Sleep(Nanos remaining) override;
  void HandleEvent(Machine& machine) override;
  void Put(const Machine& machine, const PictureUpdate& update) override;
  void CaughtUp(Machine& machine) override;
  std::optional<Nanos> NextWake(const Machine& machine, const ShownPicture& shown) const override;

  void Present(const Machine& machine);
  void TakeInput(Machine& machine);
  void Deliver(Machine& machine, const std::vector<TermInput>& inputs);
  void Feed(Machine& machine, const TermKey& key);
  bool Shown() const { return placement_ || pixel_place_ || closing_ || settings_.told_lines; }
  void LeaveOnEscOrCtrlC(const TermKey& key);
  void ShowRowsInFocus(TermPicture& picture);
  void TakeSignals();
  void StepAside();
  void Fit();
  // Whether a write keeps to the line's speed; the bytes that close a frame cut
  // short do not, so that the terminal is left sane however slow the line.
  enum class Pace { Line, Free };
  void Send(std::string bytes);
  void Flush(Pace pace = Pace::Line);
  Nanos LineTakesMore(Nanos now) const;
  void Drain();
  bool WaitTaken(Nanos patience, Pace pace);
  void HurryTheEnd();
  void CutShort();
  bool Pending() const { return !tty_gone_ && sent_ < out_.size(); }

  TtyOwner& tty_;
  TerminalSettings settings_;
  ScreenEncoder encoder_;
  ToldLines told_;
  TitleChanges titles_;  // the terminal's title, where the owner took it
  ConsoleWriter console_;
  KeyDecoder decoder_;
  bool event_types_ = false;  // the kitty protocol's: the terminal reports releases
  Typist typist_;
  bool paste_cut_ = false;
  WallClockPacing pacing_{*this};
  TtyOwner::Events ready_;  // what the last sleep found
  std::string out_;
  std::size_t sent_ = 0;
  std::optional<LinePace> line_;  // none: the terminal's own speed
  bool tty_gone_ = false;
  bool input_gone_ = false;
  bool fitted_ = false;
  std::optional<Placement> placement_;  // none while the terminal is smaller than 80 x 24
  std::optional<RowWindow> row_window_;  // which rows show, in a terminal of 24 rows
  KittyPicture kitty_;
  SixelPicture sixel_;
  std::optional<PixelPlacement> pixel_place_;  // the image's, while the picture is shown as one
  int cell_height_ = 0;                        // the terminal's cells, in pixels
  bool closing_ = false;                // the closing output is being drawn on the normal screen
  bool picture_blinks_ = false;
  Nanos last_input_ = 0;  // on the clock of the pacing's RealNow
  int end_signal_ = 0;
  std::optional<int> leave_code_;  // Esc or Ctrl-C while too small: the run ends with it
};

}  // namespace vesk
