// The magazine program: the start-up in its fixed order, the command switch, the help
// text, the intro and the exit procedure with its closing banner. State: whether
// the exit procedure is registered, and the two saved-state flags (palette,
// typematic codes) that decide what the exit procedure puts back, and the
// host's start options.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "content/article_index.h"
#include "content/fonts.h"
#include "magazine/contact_settings.h"
#include "music/music.h"
#include "music/music_kit.h"
#include "platform/machine.h"
#include "screen/display.h"
#include "screen/text_layer.h"
#include "screen/transitions.h"
#include "ui/edit_line.h"
#include "ui/export.h"
#include "ui/menu.h"
#include "ui/sections/fonts_menu.h"
#include "ui/sections/main_menu.h"
#include "ui/sections/music_menu.h"
#include "ui/viewer.h"

namespace vesk {

// The first argument (code page 437), letters a to z upper-cased, cut to 10 characters.
std::string ReadCommandSwitch(std::string_view first_argument);
// What the switch asks for: its second character, upper-cased, or 0 when it has none.
char SwitchLetter(std::string_view first_argument);
inline constexpr char kHelpSwitch = 'H';
// The files the magazine reads: nothing it writes may replace them or stand in
// front of them. The host holds its own outputs to the same rule.
void ProtectTheIssue(DosFileServices& files);
inline constexpr char kSetupSwitch = 'C';

// The host's editors' options; without them the magazine starts as it always has.
struct StartOptions {
  bool intro = true;
  // The record number to open before the main menu (the host has checked it
  // against the index; one the index lacks by now is not opened).
  std::optional<std::int16_t> open_article;
  // Take a rebuilt data file at the next entry to the main menu; `issue_taken`
  // is told each time, for the host to say so.
  bool follow_rebuilds = false;
  std::function<void()> issue_taken;
  // Where the viewer's exports go (nowhere on a board).
  ExportDestination exports = ExportDestination::File;
};

class Magazine {
 public:
  // Music through `kit`, which the host chooses (a silent kit plays nowhere).
  Magazine(Machine& machine, MusicKit& kit, StartOptions start = {});

  // The program's entry: runs the magazine and returns its exit code.
  int Run(std::string_view first_argument);
  // Whether the run ended on "vesk.dat not found".
  bool DataFileMissing() const { return index_.DataFileMissing(); }

 private:
  void StartUp(char switch_letter);
  void ShowHelp();
  void ShowIntro();
  void TakeARebuiltIssue();
  void ExitProcedure();
  // A console line: padded to 80, written at the cursor's row, then a line break.
  void WriteConsoleLine(std::string_view pipe_text);
  void LineBreak();

  Machine& machine_;
  MusicKit& kit_;
  StartOptions start_;
  TextLayer text_;
  Display display_;
  ArticleIndex index_{machine_, display_};
  ScreenFonts fonts_{machine_};
  Music music_{kit_, text_};
  // The line input field's settings take their start values as it is built:
  // that stands for start-up step 2, before the command switch is read.
  EditLine edit_line_{text_};
  Export export_{machine_, text_, edit_line_, std::string(contact::kWebAddress), start_.exports};
  Viewer viewer_{machine_, text_, display_, index_, export_};
  Transitions transitions_{machine_};
  Menu menu_{text_, display_};
  FontsSection fonts_section_{machine_, text_, display_, menu_, transitions_, fonts_};
  MusicSection music_section_{machine_, text_, menu_, transitions_, music_};
  MainMenu main_menu_{machine_, text_, display_, transitions_, menu_, index_, viewer_, fonts_section_, music_section_};
  bool exit_procedure_registered_ = false;
  bool palette_saved_ = false;
  bool typematic_saved_ = false;
};

}  // namespace vesk
