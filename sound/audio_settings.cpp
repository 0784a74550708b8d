/*
 * Builds the two host choices that need no sound device; rate, interpolation and device request
 * keep their defaults.
 */
#include "sound/audio_settings.h"

namespace vesk {

AudioSettings SilentAudio() {
  AudioSettings settings;
  settings.output = AudioSettings::Output::None;
  return settings;
}

AudioSettings WavAudio(std::string path) {
  AudioSettings settings;
  settings.output = AudioSettings::Output::Wav;
  settings.wav_path = std::move(path);
  return settings;
}

}  // namespace vesk
