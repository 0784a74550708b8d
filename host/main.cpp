// vesk: the VESK Magazine reader on the PC stand-in. Host options choose how the
// machine is shown; the rest of the command line is the magazine's own.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frontends/headless/dumps.h"
#include "frontends/headless/headless.h"
#include "frontends/record/clip_recorder.h"
#include "frontends/sdl/sdl_frontend.h"
#include "host/board.h"
#include "host/board_clock.h"
#include "host/console_output.h"
#include "host/host_options.h"
#include "host/issue_folder.h"
#include "host/issue_text.h"
#include "host/terminal_session.h"
#include "magazine/magazine.h"
#include "platform/cp437.h"
#include "platform/machine.h"
#include "platform/os/folder_machine.h"
#include "platform/os/host_file.h"
#include "platform/os/host_signals.h"
#include "platform/os/program_entry.h"
#include "platform/os/utf8_path.h"
#include "platform/printable.h"
#include "sound/audio_settings.h"
#include "sound/mod_player_kit.h"

namespace {

constexpr int kBadHostInput = 2;

// Bad host input in one line, anything typed in it escaped: a typed ESC must not
// retitle the terminal or answer for the user. `after` follows it as it is.
int Fail(const std::string& message, const std::string& after = "") {
  std::cerr << "vesk: " << vesk::Printable(message) << "\n" << after;
  return kBadHostInput;
}

// --video=sdl opens the window or fails; auto opens it when a display is named
// and no key script asks for the headless machine, and otherwise goes on
// without. A line's speed asks for the terminal: no window is opened then.
// F12's screenshots land in the folder the magazine runs in, as its exports do;
// a board opens no window.
std::unique_ptr<vesk::SdlFrontend> OpenWindow(const vesk::HostOptions& options, const std::filesystem::path& dir,
                                              std::string& error) {
  using namespace vesk;
  if (options.board) return nullptr;
  const bool wanted = options.terminal.baud == 0 &&
                      (options.video == VideoMode::Sdl ||
                       (options.video == VideoMode::Auto && options.keys.empty() && SdlFrontend::DisplayNamed()));
  if (!wanted) return nullptr;
  try {
    return std::make_unique<SdlFrontend>(SdlOptions{
        .scaling = options.scale,
        .screenshot_dir = dir,
    });
  } catch (const SdlError& e) {
    if (options.video == VideoMode::Sdl) error = e.what();
    return nullptr;
  }
}

std::string IssueFolderLine(const std::optional<std::filesystem::path>& issue_folder) {
  std::string line = "issue folder: ";
  if (issue_folder) return line + vesk::Utf8Of(*issue_folder);
  line += "none found (looked in";
  for (const auto& folder : vesk::IssueFolderCandidates(vesk::OwnExecutable())) {
    line += ' ';
    line += vesk::Utf8Of(folder);
  }
  return line + ")";
}

// Where the data file was looked for, and how to point the reader elsewhere.
std::string MissingDataFileLine(const std::filesystem::path& dir, const std::vector<std::filesystem::path>& searched) {
  std::string line = std::string(vesk::kDataFileName) + " was looked for in " +
                     vesk::Utf8Of(std::filesystem::absolute(dir).lexically_normal());
  for (const auto& folder : searched) line += " and " + vesk::Utf8Of(folder);
  return line + "; --dir=DIR runs the magazine in the folder that holds it";
}

// Why the run stopped on a data file written over in place (a rebuild renamed
// into place is read on to the end).
std::string WrittenOverLine(const std::filesystem::path& data_file) {
  return vesk::Utf8Of(data_file) +
         " was written over in place while the run read it; the run stopped rather than mix two issues: start vesk "
         "again to read the new one";
}

// What checked options leave to run: the folder the magazine runs in, the key
// script, and the WAV file of --audio=wav:PATH. A relative PATH is taken from
// the folder the magazine runs in, as an export's name is: with --dir the
// sound lands beside the exports, not wherever the shell happened to be.
struct RunPlan {
  std::filesystem::path dir;
  vesk::KeyScript script;
  std::filesystem::path wav;
  std::optional<std::int16_t> open_article;  // --open=N's record number
};

// The kit's settings for the host's --audio choice; a clip being recorded hears
// the music. A board's reader sits elsewhere: nothing plays on the server.
vesk::AudioSettings KitAudio(const vesk::HostOptions& options, const RunPlan& plan, vesk::SoundTap* tap) {
  using namespace vesk;
  AudioSettings audio;
  if (options.audio == AudioChoice::None || options.board) audio = SilentAudio();
  audio.setup_offers_local_outputs = !options.board;
  if (options.audio == AudioChoice::Wav) audio = WavAudio(Utf8Of(plan.wav));
  audio.tap = tap;
  return audio;
}

std::optional<RunPlan> CheckOptions(const vesk::HostOptions& options, std::string& error) {
  using namespace vesk;
  std::error_code ec;
  RunPlan plan{.dir = options.dir.empty() ? std::filesystem::current_path() : PathFromUtf8(options.dir),
               .script = ParseKeyScript(options.keys),
               .wav = {},
               .open_article = std::nullopt};
  if (options.audio == AudioChoice::Wav) plan.wav = plan.dir / PathFromUtf8(options.wav_path);
  if (!std::filesystem::is_directory(plan.dir, ec)) {
    error = "--dir: no such directory: " + Utf8Of(plan.dir);
  } else if (!plan.script.error.empty()) {
    error = plan.script.error;
  } else if (options.audio == AudioChoice::Wav &&
             (!std::filesystem::is_directory(std::filesystem::absolute(plan.wav).parent_path(), ec) ||
              std::filesystem::is_directory(plan.wav, ec))) {
    error = "--audio: cannot write " + Printable(Utf8Of(plan.wav));
  } else if (options.video != VideoMode::Auto && options.video != VideoMode::None && !options.keys.empty()) {
    error = "a key script drives the headless machine (--video=none)";
  } else if (!options.record.empty() && options.keys.empty()) {
    error = "--record records the run of a key script (--keys=SCRIPT) on the headless machine";
  }
  if (!error.empty()) return std::nullopt;
  return plan;
}

// The magazine's switch in its own code page: typed as UTF-8, read as code page 437.
std::string MagazineSwitch(const vesk::HostOptions& options) {
  return options.program_args.empty() ? "" : vesk::Utf8ToCp437(options.program_args.front());
}

enum class Shown { Window, Terminal, Headless };

// Opens the window when it is wanted; the terminal is taken later, once the end
// signals are watched.
std::optional<Shown> ChooseFrontend(const vesk::HostOptions& options, const std::filesystem::path& dir,
                                    std::unique_ptr<vesk::SdlFrontend>& window, std::string& error) {
  using namespace vesk;
  // The help is only text: it needs no screen, and comes out on standard output.
  if (options.video == VideoMode::Auto && SwitchLetter(MagazineSwitch(options)) == kHelpSwitch) return Shown::Headless;
  window = OpenWindow(options, dir, error);
  if (!error.empty()) return std::nullopt;
  if (window) return Shown::Window;
  if (options.video == VideoMode::Terminal || options.video == VideoMode::Lines ||
      (options.video == VideoMode::Auto && TerminalIsTheDisplay(options))) {
    return Shown::Terminal;
  }
  if (options.terminal.baud != 0) {
    error = "--baud=N paces a terminal's output: it goes with --video=terminal or --video=lines, on a terminal";
    return std::nullopt;
  }
  // Without a script the headless machine would only wait for keys that never come.
  if (options.video == VideoMode::Auto && options.keys.empty()) {
    error = "no window and no terminal to show the magazine in (--video=none with --keys=SCRIPT runs it headless)";
    return std::nullopt;
  }
  return Shown::Headless;
}

// The issue folder stands behind a current directory that holds no issue of its own.
std::vector<std::filesystem::path> FindIssue(vesk::DosFiles& files,
                                             const std::optional<std::filesystem::path>& issue_folder) {
  std::vector<std::filesystem::path> search_path;
  if (issue_folder && !files.Find(vesk::kDataFileName)) search_path.push_back(*issue_folder);
  files.SetSearchPath(search_path);
  return search_path;
}

// The WAV file of --audio=wav:PATH may not replace a file the reader reads nor
// stand in front of one under its name, as no export may: the kit would refuse
// it when the music starts and the run would end with no sound and no word, so
// the host refuses it first, by the same rule.
bool WavIsTheIssues(const std::filesystem::path& dir, const std::filesystem::path& wav,
                    const std::optional<std::filesystem::path>& issue_folder) {
  vesk::DosFiles files(dir);
  FindIssue(files, issue_folder);
  vesk::ProtectTheIssue(files);
  return files.IsProtected(std::filesystem::absolute(wav));
}

// --list and --read=N: the issue's text on standard output, no frontend.
int PrintText(const vesk::HostOptions& options, const std::filesystem::path& dir,
              const std::optional<std::filesystem::path>& issue_folder) {
  using namespace vesk;
  constexpr int kNoIssue = 1;
  FolderMachine machine(dir);
  const auto search_path = FindIssue(machine.HostFiles(), issue_folder);
  if (!machine.HostFiles().Find(kDataFileName)) {
    std::cerr << "vesk: " << Printable(MissingDataFileLine(dir, search_path)) << "\n";
    return kNoIssue;
  }
  const TextRequest request{
      .list = options.list, .read = options.read, .form = options.ansi ? TextForm::Ansi : TextForm::Plain};
  return PrintIssueText(machine, request, std::cout, std::cerr);
}

// The screen dumps of a run: --dump's at the end (or when the key script is used
// up) and the script's own; a failed one is said at once and ends the run with 2.
class RunDumps {
 public:
  explicit RunDumps(std::string end_path) : end_path_(std::move(end_path)) {}

  void Write(const vesk::Machine& machine, const std::string& path) {
    const std::string failure = vesk::WriteDump(machine, vesk::PathFromUtf8(path));
    if (failure.empty()) return;
    std::cerr << "vesk: " << vesk::Printable(failure) << "\n";
    failed_ = true;
  }
  void AtScriptEnd(const vesk::Machine& machine) {
    AtEnd(machine);
    std::cerr << "vesk: the key script is used up; ending with exit code "
              << vesk::HeadlessFrontend::kScriptEndExitCode << "\n";
  }
  void AtEnd(const vesk::Machine& machine) {
    if (!dumped_ && !end_path_.empty()) Write(machine, end_path_);
    dumped_ = true;
  }
  bool Failed() const { return failed_; }

 private:
  std::string end_path_;
  bool dumped_ = false;
  bool failed_ = false;
};

struct RunOutcome {
  int exit_code;
  bool data_file_missing;
  std::optional<std::filesystem::path> written_over;
  int issues_taken;  // rebuilt data files taken (--reload) while the terminal showed the run
};

constexpr std::string_view kIssueTakenLine = "vesk: took the rebuilt vesk.dat at the main menu (--reload)";

// The editors' options as the magazine takes them. A rebuilt issue taken is
// said at once on standard error, where the shell that started the window or
// the headless run shows it beside the run; on the terminal the reader owns the
// screen, so the count is said once the terminal is given back.
vesk::StartOptions EditorsStart(const vesk::HostOptions& options, std::optional<std::int16_t> open_article,
                                bool on_terminal, int& issues_taken) {
  return {.intro = !options.no_intro,
          .open_article = open_article,
          .follow_rebuilds = options.reload,
          .issue_taken =
              [on_terminal, &issues_taken] {
                ++issues_taken;
                if (!on_terminal) std::cerr << kIssueTakenLine << std::endl;
              },
          .exports = options.board ? vesk::ExportDestination::Off : vesk::ExportDestination::File};
}

// The program on the chosen frontend; the window is closed and the terminal given
// back before anything is reported.
RunOutcome Run(vesk::FolderMachine& machine, const vesk::HostOptions& options, const RunPlan& plan,
               vesk::Frontend& frontend, std::unique_ptr<vesk::SdlFrontend>& window,
               vesk::TerminalSession* terminal, vesk::SoundTap* tap) {
  using namespace vesk;
  machine.Attach(frontend);
  ModPlayerKit music_kit(machine, KitAudio(options, plan, tap));
  int issues_taken = 0;
  Magazine magazine(machine, music_kit, EditorsStart(options, plan.open_article, terminal != nullptr, issues_taken));
  const int exit_code = magazine.Run(MagazineSwitch(options));
  window.reset();
  if (terminal) terminal->Finish(machine);
  return {.exit_code = exit_code,
          .data_file_missing = magazine.DataFileMissing(),
          .written_over = machine.HostFiles().WrittenOver(),
          .issues_taken = terminal ? issues_taken : 0};
}

// --record's clip, started before the run so that a name it cannot take ends
// nothing half made.
std::unique_ptr<vesk::ClipRecorder> StartClip(const std::string& path, vesk::Frontend& headless, std::string& error) {
  using namespace vesk;
  auto clip = OpenClip(PathFromUtf8(path), ClipShape{}, error);
  if (!clip) {
    error = "--record: " + Printable(path) + ": " + error;
    return nullptr;
  }
  return std::make_unique<ClipRecorder>(headless, std::move(clip));
}

// The clip put in its name's place (a clip's extension is none of the files the
// magazine reads); false when it could not be, said at once.
bool FinishClip(vesk::ClipRecorder& recorder, const vesk::Machine& machine, const std::string& path) {
  using namespace vesk;
  const std::string failure = recorder.Finish(machine);
  if (failure.empty()) return true;
  std::cerr << "vesk: --record: " << Printable(path) << ": " << failure << "\n";
  return false;
}

// The end dump, the program's closing output where the terminal did not show it,
// where the data file was looked for when it was missing, and why the run
// stopped when it was written over.
int Report(const vesk::Machine& machine, const RunOutcome& outcome, RunDumps& dumps, bool closing_output_shown,
           const std::filesystem::path& dir, const std::vector<std::filesystem::path>& search_path) {
  using namespace vesk;
  dumps.AtEnd(machine);
  if (!closing_output_shown) std::cout << ConsoleOutput(machine, StandardOutputColours()) << std::flush;
  if (outcome.data_file_missing) std::cerr << "vesk: " << Printable(MissingDataFileLine(dir, search_path)) << "\n";
  if (outcome.written_over) std::cerr << "vesk: " << Printable(WrittenOverLine(*outcome.written_over)) << "\n";
  if (outcome.issues_taken > 0) std::cerr << kIssueTakenLine << ", " << outcome.issues_taken << " time(s)\n";
  return dumps.Failed() ? kBadHostInput : outcome.exit_code;
}

}  // namespace

int vesk::ProgramMain(std::vector<std::string> arguments) {
  using namespace vesk;
  IgnoreFileSizeLimitSignal();
  std::string error;
  const auto options = ParseHostOptions(std::vector<std::string>(arguments.begin() + 1, arguments.end()), error);
  if (!options) return Fail(error, HostUsage());
  if (options->help) {
    std::cout << HostUsage();
    return 0;
  }
  const auto issue_folder = FindIssueFolder(OwnExecutable());
  if (options->version) {
    std::cout << "vesk " << VESK_VERSION << "\n" << IssueFolderLine(issue_folder) << "\n";
    return 0;
  }
  // A board's limits are in force before anything of the session runs.
  std::optional<BoardSettings> board;
  if (options->board && !(board = StartBoard(options->board_config, error))) return Fail(error);
  auto plan = CheckOptions(*options, error);
  if (!plan) return Fail(error);
  if (options->audio == AudioChoice::Wav && WavIsTheIssues(plan->dir, plan->wav, issue_folder)) {
    return Fail("--audio: " + Printable(Utf8Of(plan->wav)) + " names a file the reader reads; choose another name");
  }
  if (options->list || !options->read.empty()) return PrintText(*options, plan->dir, issue_folder);
  if (!options->open.empty()) {
    FolderMachine probe(plan->dir);
    FindIssue(probe.HostFiles(), issue_folder);
    plan->open_article = ArticleToOpen(probe, options->open, error);
    if (!error.empty()) return Fail(error);
  }
  std::unique_ptr<SdlFrontend> window;
  const auto shown = ChooseFrontend(*options, plan->dir, window, error);
  if (!shown) return Fail(error);

  WatchEndSignals();
  FolderMachine machine(plan->dir);
  const auto search_path = FindIssue(machine.HostFiles(), issue_folder);
  RunDumps dumps(options->dump);
  HeadlessFrontend headless(
      plan->script.tokens, options->realtime, [&](Machine& m) { dumps.AtScriptEnd(m); },
      [&](Machine& m, const ScriptDump& d) { dumps.Write(m, d.path); });
  std::unique_ptr<TerminalSession> terminal;
  if (*shown == Shown::Terminal) {
    terminal = TerminalSession::Open(options->terminal, error);
    if (!terminal) return Fail(error);
  }
  std::unique_ptr<ClipRecorder> recorder;
  if (!options->record.empty()) {
    recorder = StartClip(options->record, headless, error);
    if (!recorder) return Fail(error);
  }
  Frontend& display = window     ? static_cast<Frontend&>(*window)
                      : terminal ? terminal->Display()
                      : recorder ? static_cast<Frontend&>(*recorder)
                                 : headless;
  std::optional<BoardClock> board_clock;
  if (board) board_clock.emplace(display, board->idle_seconds, board->session_seconds);
  Frontend& frontend = board_clock ? static_cast<Frontend&>(*board_clock) : display;
  const RunOutcome outcome = Run(machine, *options, *plan, frontend, window, terminal.get(), recorder.get());
  const bool clip_made = !recorder || FinishClip(*recorder, machine, options->record);
  const int code = Report(machine, outcome, dumps, terminal && terminal->ShowsClosingOutput(), plan->dir, search_path);
  return clip_made ? code : kBadHostInput;
}
