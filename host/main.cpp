// vesk: the VESK Magazine reader on the PC stand-in. Host options choose how the
// machine is shown; the rest of the command line is the magazine's own.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/magazine.h"
#include "frontends/headless/dumps.h"
#include "frontends/headless/headless.h"
#include "frontends/sdl/sdl_frontend.h"
#include "host/console_output.h"
#include "host/host_options.h"
#include "host/issue_folder.h"
#include "host/terminal_session.h"
#include "platform/host_signals.h"
#include "platform/machine.h"
#include "sound/audio_settings.h"
#include "sound/mod_player_kit.h"

namespace {

constexpr int kBadHostInput = 2;

int Fail(const std::string& message) {
  std::cerr << "vesk: " << message << "\n";
  return kBadHostInput;
}

// --video=sdl opens the window or fails; auto opens it when a display is named
// and no key script asks for the headless machine, and otherwise goes on without.
std::unique_ptr<vesk::SdlFrontend> OpenWindow(const vesk::HostOptions& options, std::string& error) {
  using namespace vesk;
  const bool wanted = options.video == VideoMode::Sdl ||
                      (options.video == VideoMode::Auto && options.keys.empty() && SdlFrontend::DisplayNamed());
  if (!wanted) return nullptr;
  try {
    return std::make_unique<SdlFrontend>(SdlOptions{
        .scaling = options.scale == WindowScale::Monitor4x3 ? Scaling::Monitor4x3 : Scaling::Whole,
        .screenshot_dir = std::filesystem::current_path(),
    });
  } catch (const SdlError& e) {
    if (options.video == VideoMode::Sdl) error = e.what();
    return nullptr;
  }
}

std::string IssueFolderLine(const std::optional<std::filesystem::path>& issue_folder) {
  std::string line = "issue folder: ";
  if (issue_folder) return line + issue_folder->string();
  line += "none found (looked in";
  for (const auto& folder : vesk::IssueFolderCandidates(vesk::OwnExecutable())) {
    line += ' ';
    line += folder.string();
  }
  return line + ")";
}

// Where the data file was looked for, and how to point the reader elsewhere.
std::string MissingDataFileLine(const std::filesystem::path& dir, const std::vector<std::filesystem::path>& searched) {
  std::string line = std::string(vesk::kDataFileName) + " was looked for in " +
                     std::filesystem::absolute(dir).lexically_normal().string();
  for (const auto& folder : searched) line += " and " + folder.string();
  return line + "; --dir=DIR runs the magazine in the folder that holds it";
}

// The kit's settings for the host's --audio choice.
vesk::AudioSettings KitAudio(const vesk::HostOptions& options) {
  using namespace vesk;
  switch (options.audio) {
    case AudioChoice::None: return SilentAudio();
    case AudioChoice::Wav: return WavAudio(options.wav_path);
    case AudioChoice::Auto: break;
  }
  return AudioSettings{};
}

}  // namespace

int main(int argc, char** argv) {
  using namespace vesk;
  std::string error;
  const auto options = ParseHostOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) return Fail(error + "\n" + HostUsage());
  if (options->help) {
    std::cout << HostUsage();
    return 0;
  }
  const auto issue_folder = FindIssueFolder(OwnExecutable());
  if (options->version) {
    std::cout << "vesk " << VESK_VERSION << "\n" << IssueFolderLine(issue_folder) << "\n";
    return 0;
  }
  std::error_code ec;
  const std::filesystem::path dir = options->dir.empty() ? std::filesystem::current_path() : std::filesystem::path(options->dir);
  if (!std::filesystem::is_directory(dir, ec)) return Fail("--dir: no such directory: " + dir.string());
  const KeyScript script = ParseKeyScript(options->keys);
  if (!script.error.empty()) return Fail(script.error);
  if (options->audio == AudioChoice::Wav &&
      !std::filesystem::is_directory(std::filesystem::absolute(options->wav_path).parent_path(), ec)) {
    return Fail("--audio: cannot write " + options->wav_path);
  }
  if ((options->video == VideoMode::Sdl || options->video == VideoMode::Terminal) && !options->keys.empty()) {
    return Fail("a key script drives the headless machine (--video=none)");
  }
  std::unique_ptr<SdlFrontend> window = OpenWindow(*options, error);
  if (!error.empty()) return Fail(error);
  const bool in_terminal = options->video == VideoMode::Terminal ||
                           (options->video == VideoMode::Auto && !window && TerminalIsTheDisplay(*options));
  // Without a script the headless machine would only wait for keys that never come.
  if (options->video == VideoMode::Auto && !window && !in_terminal && options->keys.empty()) {
    return Fail("no window and no terminal to show the magazine in (--video=none with --keys=SCRIPT runs it "
                "headless)");
  }

  WatchEndSignals();
  Machine machine(dir);
  // The issue folder stands behind a current directory that holds no issue of its own.
  std::vector<std::filesystem::path> search_path;
  if (issue_folder && !machine.Files().Find(kDataFileName)) search_path.push_back(*issue_folder);
  machine.Files().SetSearchPath(search_path);
  bool dumped = false;
  bool dump_failed = false;
  auto dump = [&](const Machine& m, const std::string& path) {
    const std::string failure = WriteDump(m, path);
    if (!failure.empty()) {
      std::cerr << "vesk: " << failure << "\n";
      dump_failed = true;
    }
  };
  HeadlessFrontend frontend(
      script.tokens, options->realtime,
      [&](Machine& m) {
        if (!options->dump.empty()) dump(m, options->dump);
        dumped = true;
        std::cerr << "vesk: the key script is used up; ending with exit code "
                  << HeadlessFrontend::kScriptEndExitCode << "\n";
      },
      [&](Machine& m, const ScriptDump& d) { dump(m, d.path); });
  std::unique_ptr<TerminalSession> terminal;
  if (window) {
    machine.Attach(*window);
  } else if (in_terminal) {
    terminal = TerminalSession::Open(error);
    if (!terminal) return Fail(error);
    machine.Attach(terminal->Display());
  } else {
    machine.Attach(frontend);
  }

  ModPlayerKit music_kit(machine, KitAudio(*options));
  Magazine magazine(machine, music_kit);
  const int exit_code = magazine.Run(options->program_args.empty() ? "" : options->program_args.front());
  window.reset();
  if (terminal) terminal->Finish(machine);
  if (!dumped && !options->dump.empty()) dump(machine, options->dump);
  if (!terminal || !terminal->ShowsClosingOutput()) {
    std::cout << ConsoleOutput(machine, isatty(STDOUT_FILENO) != 0) << std::flush;
  }
  if (magazine.DataFileMissing()) std::cerr << "vesk: " << MissingDataFileLine(dir, search_path) << "\n";
  return dump_failed ? kBadHostInput : exit_code;
}
