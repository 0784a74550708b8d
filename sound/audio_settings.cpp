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

std::optional<AudioSettings> ParseAudioOption(std::string_view option) {
  constexpr std::string_view kWav = "wav:";
  if (option == "auto") return AudioSettings{};
  if (option == "none") return SilentAudio();
  if (option.starts_with(kWav) && option.size() > kWav.size()) return WavAudio(std::string(option.substr(kWav.size())));
  return std::nullopt;
}

}  // namespace vesk
