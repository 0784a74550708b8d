// The MOD player kit as the program sees it: the eight operations it calls, all on
// the program's one flow of control, and the kit's record of the device its setup
// found. The kit owns the module, the playback state and the volume; the program
// ignores every status it returns.
#pragma once

#include <cstdint>
#include <string_view>

#include "screen/text_layer.h"

namespace vesk {

// Handed to SetSoundDevice by reference; all zero asks the kit to choose itself.
struct SoundDeviceSettings {
  std::uint16_t type = 0;
  std::uint16_t port = 0;
  std::uint8_t irq = 0;
  std::uint8_t dma = 0;
  friend constexpr bool operator==(const SoundDeviceSettings&, const SoundDeviceSettings&) = default;
};

// The kit's device types; port, IRQ and DMA mean nothing to any of them.
namespace device_type {
inline constexpr std::uint16_t kAutomatic = 0;
inline constexpr std::uint16_t kSilence = 1;
inline constexpr std::uint16_t kWavFile = 2;
inline constexpr std::uint16_t kFirstOutput = 16;  // 16 + k: the k-th output device the host reports
}  // namespace device_type

class MusicKit {
 public:
  virtual ~MusicKit() = default;

  // The kit's full-screen setup, drawn with the program's text layer; its quick
  // exit ends the program through Halt(0).
  virtual void ConfigureSoundDevice(TextLayer& text) = 0;
  virtual std::uint16_t SetSoundDevice(SoundDeviceSettings& settings) = 0;
  // A missing or unreadable file leaves no module present, silently.
  virtual std::uint16_t LoadModule(std::string_view file_name) = 0;
  virtual std::uint16_t OpenSoundDevice() = 0;
  // kVolumeQuery only asks; any other value sets the volume, its low six bits the step.
  virtual std::uint8_t SetMusicVolume(std::uint8_t volume) = 0;
  static constexpr std::uint8_t kVolumeQuery = 255;
  virtual void StartMusic() = 0;
  virtual void StopMusic() = 0;
  virtual void FreeModule() = 0;

  // The device the kit's setup settled on; all zero until the setup runs.
  virtual SoundDeviceSettings DetectedDevice() const = 0;
};

}  // namespace vesk
