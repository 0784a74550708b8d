/*
 * Plays a key script through the magazine with a clip recorder wrapped around the headless
 * frontend, so that pictures, sound and dumps come from one run. The music kit writes the WAV file
 * and also feeds the recorder through the audio tap. If the clip can't be opened, the magazine
 * never starts.
 */
#include "tests/record/recorded_run.h"

#include "frontends/headless/dumps.h"
#include "frontends/headless/headless.h"
#include "frontends/record/clip_recorder.h"
#include "magazine/magazine.h"
#include "platform/os/folder_machine.h"
#include "sound/mod_player_kit.h"
#include "tests/support/parsed_script.h"

namespace vesk::testing {

RecordedRun RecordRun(const std::filesystem::path& issue_dir, const std::string& keys, const std::filesystem::path& clip,
                      const std::filesystem::path& wav, const std::filesystem::path& dump_dir) {
  RecordedRun run;
  FolderMachine machine(issue_dir);
  HeadlessFrontend headless(ParsedScript(keys), false, {}, [&](Machine& m, const ScriptDump& d) {
    const auto path = dump_dir / d.path;
    WriteDump(m, path);
    run.dumps.push_back({path, m.Now()});
  });
  std::string error;
  auto opened = OpenClip(clip, ClipShape{}, error);
  if (!opened) {
    run.clip_failure = error;
    return run;
  }
  ClipRecorder recorder(headless, std::move(opened));
  machine.Attach(recorder);
  {
    // The kit and its tap into the recorder must be gone before Finish, hence the inner block.
    AudioSettings audio = WavAudio(wav.string());
    audio.tap = &recorder;
    ModPlayerKit kit(machine, audio);
    Magazine magazine(machine, kit);
    run.exit_code = magazine.Run("");
  }
  run.clip_end = (machine.FrameNumber() + 1 + ClipRecorder::kHeldFrames) * kRetracePeriod;
  run.clip_failure = recorder.Finish(machine);
  return run;
}

}  // namespace vesk::testing
