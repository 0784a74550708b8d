// How the kit mixes and where its sound goes by default: the host's --audio choice
// and the mixing format. The /C setup changes them for one run; nothing is stored.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/sound.h"

namespace vesk {

// The resampler's filter length in taps, as libopenmpt counts them.
enum class Interpolation : std::uint8_t { None = 1, Linear = 2, Cubic = 4, Sinc = 8 };

struct InterpolationName {
  Interpolation interpolation;
  std::string_view name;
};
inline constexpr std::array<InterpolationName, 4> kInterpolations{{
    {Interpolation::None, "none"},
    {Interpolation::Linear, "linear"},
    {Interpolation::Cubic, "cubic"},
    {Interpolation::Sinc, "8-tap sinc"},
}};

inline constexpr std::array<int, 4> kMixingRates{11025, 22050, 44100, 48000};

// What a sound device is asked for: callbacks of 1024 frames (21 ms at 48 kHz) at
// the mixing rate, SDL converting to what the device takes. A browser mixes at a
// rate of its own and calls back on the page's main thread, one task a callback:
// there the mix follows the device's rate, in fewer and longer callbacks.
struct DeviceRequest {
  std::uint16_t callback_frames = 1024;
  bool rate_from_device = false;
};

struct AudioSettings {
  enum class Output { Auto, None, Wav };
  Output output = Output::Auto;  // auto: a sound device if one opens, else silence
  std::string wav_path;          // with Output::Wav
  // Hears the music as it is mixed (a clip of the run): the automatic device then
  // mixes along the machine's clock, into the WAV file or for the tap alone.
  SoundTap* tap = nullptr;
  int rate_hz = 48000;
  Interpolation interpolation = Interpolation::Cubic;
  DeviceRequest device;
  // Whether the /C setup offers this machine's output devices and a WAV file:
  // not on a board, whose reader sits elsewhere and where nothing is written.
  bool setup_offers_local_outputs = true;
};

AudioSettings SilentAudio();
AudioSettings WavAudio(std::string path);

}  // namespace vesk
