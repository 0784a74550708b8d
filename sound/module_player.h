// The mixer: the module in memory and the playback state the output reads.
// State: the module (none when no module is present), whether it plays, the volume
// step (0 to 63), the mixing rate and interpolation. It takes no lock of its own:
// the kit changes it only under its output's lock, and outputs render under it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "sound/audio_settings.h"

namespace openmpt {
class module;
}

namespace vesk {

class ModulePlayer {
 public:
  ModulePlayer();
  ~ModulePlayer();
  ModulePlayer(const ModulePlayer&) = delete;
  ModulePlayer& operator=(const ModulePlayer&) = delete;

  // False when the bytes are no module libopenmpt knows; then none is present.
  bool Load(std::span<const std::uint8_t> bytes);
  void Free();
  bool Present() const { return module_ != nullptr; }
  void SetPlaying(bool playing) { playing_ = playing; }
  bool Playing() const { return playing_ && Present(); }
  void SetVolumeStep(int step) { volume_step_ = step; }
  void SetFormat(int rate_hz, Interpolation interpolation);
  void SetRateHz(int rate_hz) { rate_hz_ = rate_hz; }
  int RateHz() const { return rate_hz_; }
  // The module's song name and author (module_credits.h); empty with none present.
  std::string Credits() const;

  // Fills `stereo` (left, right, left ...) with the next frames: the module from
  // where it stands, from its first position again after its last; silence when
  // nothing plays.
  void Render(std::span<std::int16_t> stereo);

  static constexpr int kTopVolumeStep = 63;

 private:
  // Renders up to `frames` frames as floats; 0 at the end of the song.
  std::size_t RenderChunk(std::span<float> stereo);

  std::unique_ptr<openmpt::module> module_;
  bool playing_ = false;
  int volume_step_ = kTopVolumeStep;
  int rate_hz_ = 48000;
  Interpolation interpolation_ = Interpolation::Cubic;
};

}  // namespace vesk
