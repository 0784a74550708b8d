// Sound through SDL2's audio part alone (SDL_INIT_AUDIO), so it plays under every
// frontend. State: the audio subsystem's reference and the open device; the
// device's callback thread mixes from the player under SDL's device lock.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sound/audio_output.h"
#include "sound/module_player.h"

namespace vesk {

// The names of the output devices SDL reports; empty when it has none.
std::vector<std::string> SdlOutputDevices();

class SdlOutput : public AudioOutput {
 public:
  // Opens output device `index` as SDL numbers them, or the default one with -1,
  // as `request` asks (the player then mixes at the device's rate if it says so);
  // nullptr when SDL has no audio or the device does not open.
  static std::unique_ptr<SdlOutput> Open(ModulePlayer& player, int index, DeviceRequest request);
  ~SdlOutput() override;
  SdlOutput(const SdlOutput&) = delete;
  SdlOutput& operator=(const SdlOutput&) = delete;

  void Lock() override;
  void Unlock() override;
  void SetRunning(bool running) override;

 private:
  SdlOutput(ModulePlayer& player, std::uint32_t device) : player_(player), device_(device) {}
  static void Callback(void* self, std::uint8_t* stream, int bytes);

  ModulePlayer& player_;
  std::uint32_t device_;
};

}  // namespace vesk
