#include "sound/sdl_output.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <span>

namespace vesk {
namespace {

// SDL counts its subsystem's users; each holder quits once.
class AudioSubsystem {
 public:
  AudioSubsystem() : up_(SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {}
  ~AudioSubsystem() {
    if (up_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  AudioSubsystem(const AudioSubsystem&) = delete;
  AudioSubsystem& operator=(const AudioSubsystem&) = delete;
  bool Up() const { return up_; }
  void Keep() { up_ = false; }  // the subsystem stays for an open device

 private:
  bool up_;
};

// A sound library behind SDL (ALSA's, for one) writes its own complaints to
// standard error when it finds no card; the kit stays silent about sound, so they
// go nowhere while SDL looks for a device.
class QuietStderr {
 public:
  QuietStderr() : kept_(dup(STDERR_FILENO)) {
    const int null = open("/dev/null", O_WRONLY);
    if (kept_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    if (kept_ < 0) return;
    dup2(kept_, STDERR_FILENO);
    close(kept_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int kept_;
};

}  // namespace

std::vector<std::string> SdlOutputDevices() {
  std::vector<std::string> names;
  const QuietStderr quiet;
  const AudioSubsystem audio;
  if (!audio.Up()) return names;
  const int count = SDL_GetNumAudioDevices(0);
  for (int i = 0; i < count; ++i) {
    const char* name = SDL_GetAudioDeviceName(i, 0);
    names.emplace_back(name ? name : "");
  }
  return names;
}

std::unique_ptr<SdlOutput> SdlOutput::Open(ModulePlayer& player, int index, DeviceRequest request) {
  const QuietStderr quiet;
  AudioSubsystem audio;
  if (!audio.Up()) return nullptr;
  const char* name = index >= 0 ? SDL_GetAudioDeviceName(index, 0) : nullptr;
  if (index >= 0 && !name) return nullptr;
  std::unique_ptr<SdlOutput> output(new SdlOutput(player, 0));
  SDL_AudioSpec want{};
  want.freq = player.RateHz();
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = request.callback_frames;
  want.callback = &SdlOutput::Callback;
  want.userdata = output.get();
  SDL_AudioSpec have{};
  // Otherwise no changes allowed: SDL converts to what the device takes.
  const int changes = request.rate_from_device ? SDL_AUDIO_ALLOW_FREQUENCY_CHANGE : 0;
  output->device_ = SDL_OpenAudioDevice(name, 0, &want, &have, changes);
  if (output->device_ == 0) return nullptr;
  player.SetRateHz(have.freq);  // the device is paused: nothing renders yet
  audio.Keep();
  return output;
}

// Only an opened device holds the subsystem.
SdlOutput::~SdlOutput() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlOutput::Lock() { SDL_LockAudioDevice(device_); }
void SdlOutput::Unlock() { SDL_UnlockAudioDevice(device_); }
void SdlOutput::SetRunning(bool running) { SDL_PauseAudioDevice(device_, running ? 0 : 1); }

// On SDL's audio thread, which holds the device lock while it runs.
void SdlOutput::Callback(void* self, std::uint8_t* stream, int bytes) {
  auto* output = static_cast<SdlOutput*>(self);
  output->player_.Render(std::span(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(bytes) / 2));
}

}  // namespace vesk
