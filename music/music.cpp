#include "music/music.h"

namespace vesk {

void Music::StartUpMusic(bool setup_first) {
  if (setup_first) {
    kit_.ConfigureSoundDevice(text_);
    kit_.LoadModule(kSetupModule);
  } else {
    // Only the setup fills the detected-device record: here it is all zero, and
    // the kit chooses the device itself.
    SoundDeviceSettings settings = kit_.DetectedDevice();
    kit_.SetSoundDevice(settings);
    kit_.LoadModule(kStartUpModule);
  }
  kit_.OpenSoundDevice();
  kit_.SetMusicVolume(kStartUpVolume);
  kit_.StartMusic();
}

void Music::ShutDownMusic() {
  kit_.StopMusic();
  kit_.FreeModule();
}

// The device opened at start-up is used again; the volume stays as it is.
void Music::PlayTrack(std::string_view file_name) {
  kit_.StopMusic();
  kit_.FreeModule();
  kit_.LoadModule(file_name);
  kit_.StartMusic();
}

}  // namespace vesk
