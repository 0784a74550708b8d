/*
 * Carries one run from the command switch to the closing banner. Run calls StartUp, which saves
 * the screen and keyboard state, loads the issue and stays in the main menu until the reader
 * leaves. Endings travel as a thrown ProgramHalt that Run catches, so the exit procedure and the
 * exit code are handled in one place. Three flags record how far the start-up got, and the exit
 * procedure undoes only what they show was done.
 */
#include "magazine/magazine.h"

#include <algorithm>
#include <new>
#include <utility>

#include "assets/screens.h"
#include "magazine/contact_settings.h"
#include "platform/program_halt.h"
#include "screen/text_helpers.h"

namespace vesk {
namespace {

std::string BoardLine() {
  return "|08:: |15" + std::string(contact::kBbsName) + " |08BBS |08/ |15" + std::string(contact::kBbsHost) +
         "|08:|15" + std::string(contact::kBbsPort);
}

std::string WebLine() { return "|08:: |03" + std::string(contact::kWebAddress); }

}  // namespace

void ProtectTheIssue(DosFileServices& files) {
  files.ProtectFromWrites(kDataFileName);
  files.ProtectFromWrites(Music::kSetupModule);
  for (const Track& track : kTracks) files.ProtectFromWrites(track.file);
}

std::string ReadCommandSwitch(std::string_view first_argument) {
  return UpperCase(first_argument.substr(0, 10));
}

// The first character is not checked: "/c", "-C" and "/config" all give 'C'. An empty argument or
// a lone "/" gives '\0', which matches neither switch, so the magazine starts normally.
char SwitchLetter(std::string_view first_argument) {
  const std::string command_switch = ReadCommandSwitch(first_argument);
  return command_switch.size() >= 2 ? command_switch[1] : '\0';
}

Magazine::Magazine(Machine& machine, MusicKit& kit, StartOptions start)
    : machine_(machine), kit_(kit), start_(std::move(start)), text_(machine), display_(machine) {}

int Magazine::Run(std::string_view first_argument) {
  ProgramHalt end;
  try {
    StartUp(SwitchLetter(first_argument));
    // Leaving the menu ends the run by the same throw as any other halt, with code 0.
    Halt(0);
  } catch (const ProgramHalt& halt) {
    end = halt;
  } catch (const std::bad_alloc&) {
    end = RunErrorHalt(dos_error::kHeapOverflow, "the heap");  // memory ran out somewhere in the run
  }
  // False after the help screen, which halts with code 1 before registering: its text stays up and
  // no banner follows.
  if (exit_procedure_registered_) {
    try {
      ExitProcedure();
    } catch (const ProgramHalt& during_exit) {
      // The host ended the run while the banner was still fading in.
      end.exit_code = during_exit.exit_code;
    }
  }
  // Written after the exit procedure, which sets the text mode again, so the line stands below the
  // banner.
  if (!end.closing_line.empty()) machine_.DosWriteConsole(end.closing_line + "\r\n");
  return end.exit_code;
}

void Magazine::StartUp(char switch_letter) {
  ProtectTheIssue(machine_.Files());
  if (switch_letter == kHelpSwitch) {
    ShowHelp();
    Halt(1);
  }
  // Set before the music and the index are loaded, so a halt in either still passes through
  // ExitProcedure.
  exit_procedure_registered_ = true;
  music_.StartUpMusic(switch_letter == kSetupSwitch);

  display_.SavePalette();
  // Each saved flag is set only once its save has returned; a halt in between leaves it false, and
  // nothing unsaved is put back.
  palette_saved_ = true;
  index_.LoadArticleIndex();
  display_.HideCursor();
  display_.GetTypematic();
  typematic_saved_ = true;
  display_.SetFastTypematic();
  if (start_.intro) ShowIntro();
  fonts_.LoadFontNames();
  display_.SetTextMode();
  fonts_.LoadFont(ScreenFonts::kStartFont);
  // With 12 articles, record 11 opens and record 12 goes straight to the menu.
  if (start_.open_article && *start_.open_article < index_.ArticleCount()) main_menu_.OpenArticle(*start_.open_article);
  main_menu_.Run([this] { TakeARebuiltIssue(); });
}

// At the main menu and only there: every list and viewer has closed, so no
// record number of the old index is held anywhere, and the menu itself shows
// nothing of the issue. The index and the fonts are read again together, so
// every screen from here on is the new issue's alone.
void Magazine::TakeARebuiltIssue() {
  if (!start_.follow_rebuilds || !machine_.Files().HeldNameReplaced(kDataFileName)) return;
  // The old file is let go before the index is loaded, so that the load reads the replacement.
  machine_.Files().LetGo(kDataFileName);
  index_.FreeArticleIndex();
  index_.LoadArticleIndex();
  fonts_.ReloadFonts();
  // The callback is optional, and calling an empty std::function would throw.
  if (start_.issue_taken) start_.issue_taken();
}

void Magazine::LineBreak() { machine_.DosWriteConsole("\r\n"); }

void Magazine::WriteConsoleLine(std::string_view pipe_text) {
  text_.WritePipeAt(1, text_.WhereY(), PadRight(pipe_text, 80));
  LineBreak();
}

void Magazine::ShowHelp() {
  display_.SetTextMode();
  text_.SetTextAttribute(7);
  text_.ClearScreen();
  LineBreak();
  WriteConsoleLine("|08:: |15VESK |08Magazine");
  WriteConsoleLine(BoardLine());
  WriteConsoleLine(WebLine());
  LineBreak();
  WriteConsoleLine("|08:: |07Options");
  WriteConsoleLine("|08::    |07/H,-H   : This screen... ");
  WriteConsoleLine("|08::    |07/C,-C   : Config Soundcard");
  LineBreak();
}

void Magazine::ShowIntro() {
  text_.ClearScreen();
  // Black before the copy, so the picture is not seen until the fade in.
  display_.BlackPalette();
  const auto intro = ScreenImage(BuiltinScreen::Intro);
  std::ranges::copy(intro, machine_.TextBuffer().begin());
  display_.FadeIn();
  text_.WaitMs(1000);
  display_.FadeOut();
}

void Magazine::ExitProcedure() {
  exit_procedure_registered_ = false;  // it runs once, whatever ends it
  machine_.ProgramEnding();
  if (typematic_saved_) display_.RestoreTypematic();
  display_.SetTextMode();
  music_.ShutDownMusic();
  index_.FreeArticleIndex();
  display_.HideCursor();
  text_.SetTextColor(7);
  text_.SetTextAttribute(7);
  // The banner is written unseen and then faded in. This test and the one before FadeIn must stay
  // the same, or the banner could be left black.
  if (palette_saved_) display_.BlackPalette();
  WriteConsoleLine("|08:: |15vesk |08magazine");
  WriteConsoleLine("|08:: |07no |15bits |07harmed during the making of this |15mag|07...");
  LineBreak();
  WriteConsoleLine(BoardLine());
  WriteConsoleLine(WebLine());
  if (palette_saved_) display_.FadeIn();
  text_.SetTextAttribute(7);
  display_.ShowCursor();
}

}  // namespace vesk
