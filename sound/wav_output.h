// The music written to a WAV file (16-bit stereo PCM at the mixing rate), paced by
// the machine's clock: it hears of every step of the clock and mixes up to it, so a
// run of N seconds of machine time writes N seconds of sound, counted from the
// machine's start. The file is written the export's safe way (platform/
// replacing_file.h): it takes its name's place when the output closes, and never
// that of a file the magazine reads. State: the file and the frames written so
// far. A file that cannot be created or written is given up silently; the music
// just stays off.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/machine.h"
#include "platform/replacing_file.h"
#include "platform/sound.h"
#include "sound/audio_output.h"
#include "sound/module_player.h"

namespace vesk {

class WavOutput : public AudioOutput, public SoundSink {
 public:
  // nullptr when the file cannot be created, or would replace one the magazine reads.
  static std::unique_ptr<WavOutput> Open(Machine& machine, ModulePlayer& player, const std::filesystem::path& path);
  ~WavOutput() override;
  WavOutput(const WavOutput&) = delete;
  WavOutput& operator=(const WavOutput&) = delete;

  // Everything happens on the program's flow: there is nothing to lock out.
  void Lock() override {}
  void Unlock() override {}
  void SetRunning(bool) override {}
  void AdvanceTo(Nanos now) override;

 private:
  WavOutput(Machine& machine, ModulePlayer& player, std::unique_ptr<ReplacingFile> file);
  std::vector<std::uint8_t> Header() const;

  Machine& machine_;
  ModulePlayer& player_;
  std::unique_ptr<ReplacingFile> file_;
  std::int64_t frames_written_ = 0;
  bool failed_ = false;
};

}  // namespace vesk
