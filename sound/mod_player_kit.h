// The kit itself: libopenmpt mixes the module, an output takes the sound (an SDL
// device, a WAV file or a clip's tap paced by the machine's clock, or nowhere).
// State: the mixer with its module, the device selected for the next open and the output once
// opened, the remembered volume byte, and the record the setup fills. It tells
// the machine what plays and when no device opened. Every change
// of the module happens under the output's lock, so its callback never sees one
// half made.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "music/music_kit.h"
#include "platform/machine.h"
#include "sound/audio_output.h"
#include "sound/audio_settings.h"
#include "sound/module_player.h"

namespace vesk {

// Status values of the kit's operations.
namespace kit_status {
inline constexpr std::uint16_t kOk = 0;
inline constexpr std::uint16_t kNotAModule = 1;
inline constexpr std::uint16_t kNoModule = 2;
inline constexpr std::uint16_t kNoDevice = 3;
}  // namespace kit_status

class ModPlayerKit : public MusicKit {
 public:
  // `host` is the host's choice, which the automatic device type follows.
  ModPlayerKit(Machine& machine, AudioSettings host);

  void ConfigureSoundDevice(TextLayer& text) override;
  std::uint16_t SetSoundDevice(SoundDeviceSettings& settings) override;
  std::uint16_t LoadModule(std::string_view file_name) override;
  std::uint16_t OpenSoundDevice() override;
  std::uint8_t SetMusicVolume(std::uint8_t volume) override;
  void StartMusic() override;
  void StopMusic() override;
  void FreeModule() override;
  SoundDeviceSettings DetectedDevice() const override { return detected_; }

  bool ModulePresent() const { return player_.Present(); }
  bool Playing() const { return player_.Playing(); }
  // The WAV file the setup's "WAV file" line writes to.
  std::filesystem::path WavFile() const;

  static constexpr std::string_view kDefaultWavName = "vesk.wav";
  // Said beside the screen when no sound device opens: the run is silent.
  static constexpr std::string_view kNoDeviceLine = "no sound device could be opened, so the music is silent";

 private:
  // Reads the whole file through DOS; false when it cannot be read.
  bool ReadModuleFile(std::string_view file_name, std::vector<std::uint8_t>& bytes);
  std::unique_ptr<AudioOutput> OpenOutput(std::uint16_t type);
  std::unique_ptr<AudioOutput> OpenWav(const std::filesystem::path& path);
  std::unique_ptr<AudioOutput> OpenDevice(int index);

  Machine& machine_;
  AudioSettings host_;
  ModulePlayer player_;
  SoundDeviceSettings selected_;
  SoundDeviceSettings detected_;
  // Once opened, or tried and given up on: silence. Declared after the player, so
  // it goes first and its callback never outlives the module it reads.
  std::unique_ptr<AudioOutput> output_;
  std::uint16_t device_status_ = kit_status::kNoDevice;
  std::uint8_t volume_ = ModulePlayer::kTopVolumeStep;
};

}  // namespace vesk
