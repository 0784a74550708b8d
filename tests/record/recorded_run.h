// A run of the magazine recorded as a clip in this process, as `vesk --record`
// makes one: the headless machine with the recorder in front, the real music kit
// writing the run's WAV file beside the clip, and the time of every dump the
// script took.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/types.h"

namespace vesk::testing {

struct TakenDump {
  std::filesystem::path path;
  Nanos at;
};

struct RecordedRun {
  int exit_code = 0;
  std::string clip_failure;
  std::vector<TakenDump> dumps;
  Nanos clip_end = 0;  // where the clip ends, the last picture held included
};

// Runs the issue in `issue_dir` with `keys`, the clip into `clip` and the music
// also into `wav`; the script's dumps go into `dump_dir`.
RecordedRun RecordRun(const std::filesystem::path& issue_dir, const std::string& keys, const std::filesystem::path& clip,
                      const std::filesystem::path& wav, const std::filesystem::path& dump_dir);

}  // namespace vesk::testing
