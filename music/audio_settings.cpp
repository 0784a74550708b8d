/*
 * Turns an audio option's text into settings, or std::nullopt when no accepted form matches.
 */
#include "music/audio_settings.h"

namespace vesk {

std::optional<AudioSettings> ParseAudioOption(std::string_view option) {
  AudioSettings settings;
  constexpr std::string_view kWav = "wav:";
  if (option == "auto") return settings;
  if (option == "none") {
    settings.output = AudioSettings::Output::None;
    return settings;
  }
  // A bare "wav:" names no path and is refused; "wav:a.wav" gives "a.wav".
  if (option.starts_with(kWav) && option.size() > kWav.size()) {
    settings.output = AudioSettings::Output::Wav;
    settings.wav_path = std::string(option.substr(kWav.size()));
    return settings;
  }
  return std::nullopt;
}

}  // namespace vesk
