// A music kit with no device and no mixer: every operation succeeds and nothing
// sounds. For runs that want no music and no sound library (the tests of the
// program's layers). State: the volume byte, which a query reads back.
#pragma once

#include "music/music_kit.h"

namespace vesk {

class SilentKit : public MusicKit {
 public:
  void ConfigureSoundDevice(TextLayer&) override {}
  std::uint16_t SetSoundDevice(SoundDeviceSettings&) override { return 0; }
  std::uint16_t LoadModule(std::string_view) override { return 0; }
  std::uint16_t OpenSoundDevice() override { return 0; }
  std::uint8_t SetMusicVolume(std::uint8_t volume) override {
    if (volume != kVolumeQuery) volume_ = volume;
    return volume_;
  }
  void StartMusic() override {}
  void StopMusic() override {}
  void FreeModule() override {}
  SoundDeviceSettings DetectedDevice() const override { return {}; }

 private:
  std::uint8_t volume_ = kVolumeQuery;
};

}  // namespace vesk
