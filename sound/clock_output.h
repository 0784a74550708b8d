// The music mixed along the machine's clock: it hears of every step of the clock
// and mixes up to it, so a run of N seconds of machine time makes N seconds of
// sound, counted from the machine's start. The sound goes to a WAV file (16-bit
// stereo PCM at the mixing rate), to a tap (a clip of the run), or to both. The
// file is written the export's safe way (platform/os/replacing_file.h): it takes its
// name's place when the output closes, and never that of a file the magazine
// reads. State: the file, the tap and the frames mixed so far. A file that cannot
// be created or written is given up silently; the music just stays off there.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/machine.h"
#include "platform/os/replacing_file.h"
#include "platform/sound.h"
#include "sound/audio_output.h"
#include "sound/module_player.h"

namespace vesk {

class ClockOutput : public AudioOutput, public SoundSink {
 public:
  // Into the WAV file at `wav` (when given) and to `tap` (when not null); nullptr
  // when the file cannot be created, or would replace one the magazine reads.
  static std::unique_ptr<ClockOutput> Open(Machine& machine, ModulePlayer& player,
                                           const std::optional<std::filesystem::path>& wav, SoundTap* tap);
  ~ClockOutput() override;
  ClockOutput(const ClockOutput&) = delete;
  ClockOutput& operator=(const ClockOutput&) = delete;

  // Everything happens on the program's flow: there is nothing to lock out.
  void Lock() override {}
  void Unlock() override {}
  void SetRunning(bool) override {}
  void AdvanceTo(Nanos now) override;

 private:
  ClockOutput(Machine& machine, ModulePlayer& player, std::unique_ptr<ReplacingFile> file, SoundTap* tap);
  std::vector<std::uint8_t> Header() const;
  void Deliver(std::span<const std::int16_t> samples);

  Machine& machine_;
  ModulePlayer& player_;
  std::unique_ptr<ReplacingFile> file_;  // none: no WAV file
  SoundTap* tap_;
  std::int64_t frames_mixed_ = 0;
  bool file_failed_ = false;
};

}  // namespace vesk
