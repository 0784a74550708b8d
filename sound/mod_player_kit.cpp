/*
 * Reads a module through DOS into the player, opens an output to take its sound, and starts and
 * stops the two together. selected_ and host_ decide which output OpenOutput makes; the first
 * OpenSoundDevice with a module present settles it, and output_ then stays for the life of the
 * kit, so a device selected later does not replace it. Loading, freeing, the volume and the
 * playing state are changed under the output's lock, since an SDL output renders on another
 * thread.
 */
#include "sound/mod_player_kit.h"

#include <vector>

#include "platform/program_halt.h"
#include "platform/os/utf8_path.h"
#include "sound/sdl_output.h"
#include "sound/sound_setup.h"
#include "sound/clock_output.h"

namespace vesk {
namespace {

// The silence of no device: nothing takes the sound, nothing needs a lock.
class NoOutput : public AudioOutput {
 public:
  void Lock() override {}
  void Unlock() override {}
  void SetRunning(bool) override {}
};

// Far above any module made for a PC's memory: a larger file is not one, and is
// never read into memory.
constexpr std::int64_t kMaxModuleBytes = std::int64_t{64} << 20;
constexpr std::uint8_t kVolumeStepMask = 0x3F;

}  // namespace

ModPlayerKit::ModPlayerKit(Machine& machine, AudioSettings host) : machine_(machine), host_(std::move(host)) {
  player_.SetFormat(host_.rate_hz, host_.interpolation);
}

std::filesystem::path ModPlayerKit::WavFile() const {
  if (!host_.wav_path.empty()) return PathFromUtf8(host_.wav_path);
  return machine_.Files().HostDirectory() / kDefaultWavName;
}

void ModPlayerKit::ConfigureSoundDevice(TextLayer& text) {
  const SetupChoice start{selected_.type, host_.rate_hz, host_.interpolation};
  const bool local = host_.setup_offers_local_outputs;
  SoundSetup setup(text, local ? SdlOutputDevices() : std::vector<std::string>{},
                   local ? std::optional(Utf8Of(WavFile())) : std::nullopt, start);
  const auto choice = setup.Run();
  if (!choice) Halt(0);
  host_.rate_hz = choice->rate_hz;
  host_.interpolation = choice->interpolation;
  player_.SetFormat(choice->rate_hz, choice->interpolation);
  detected_ = SoundDeviceSettings{.type = choice->device_type};
  selected_ = detected_;
}

std::uint16_t ModPlayerKit::SetSoundDevice(SoundDeviceSettings& settings) {
  selected_ = settings;
  return kit_status::kOk;
}

bool ModPlayerKit::ReadModuleFile(std::string_view file_name, std::vector<std::uint8_t>& bytes) {
  DosFileServices& files = machine_.Files();
  DosFileServices::Handle handle = 0;
  if (files.Open(file_name, handle) != 0) return false;
  std::int64_t size = 0;
  std::size_t count = 0;
  bool read = files.Size(handle, size) == 0 && size <= kMaxModuleBytes;
  if (read) {
    bytes.resize(static_cast<std::size_t>(size));
    // A short read counts as a failure, and the handle is closed below whichever step failed.
    read = files.Read(handle, bytes, count) == 0 && count == bytes.size();
  }
  files.Close(handle);
  return read;
}

std::uint16_t ModPlayerKit::LoadModule(std::string_view file_name) {
  std::vector<std::uint8_t> bytes;
  // The file is read before the lock is taken, so a slow read does not hold up the sound.
  const bool read = ReadModuleFile(file_name, bytes);
  const OutputLock lock(output_.get());
  if (!read) {
    // The module from before goes on a failure of either kind: here by this call, and for bad
    // bytes because Load frees it first.
    player_.Free();
    return kit_status::kNoModule;
  }
  return player_.Load(bytes) ? kit_status::kOk : kit_status::kNotAModule;
}

std::unique_ptr<AudioOutput> ModPlayerKit::OpenWav(const std::filesystem::path& path) {
  return ClockOutput::Open(machine_, player_, path, host_.tap);
}

// A device that does not open leaves the run silent: the host says so once.
std::unique_ptr<AudioOutput> ModPlayerKit::OpenDevice(int index) {
  auto output = SdlOutput::Open(player_, index, host_.device);
  if (!output) machine_.SaySoundTrouble(std::string(kNoDeviceLine));
  return output;
}

std::unique_ptr<AudioOutput> ModPlayerKit::OpenOutput(std::uint16_t type) {
  switch (type) {
    case device_type::kSilence: return nullptr;
    case device_type::kWavFile: return OpenWav(WavFile());
    case device_type::kAutomatic:
      switch (host_.output) {
        case AudioSettings::Output::None: return nullptr;
        case AudioSettings::Output::Wav: return OpenWav(PathFromUtf8(host_.wav_path));
        case AudioSettings::Output::Auto:
          // A recorded run keeps to its clock: no device plays it meanwhile.
          if (host_.tap) return ClockOutput::Open(machine_, player_, std::nullopt, host_.tap);
          return OpenDevice(-1);
      }
      return nullptr;
    default:
      if (type < device_type::kFirstOutput) return nullptr;
      // Undoes the numbering of the setup's lines: type kFirstOutput + 2 opens SDL's device 2.
      return OpenDevice(type - device_type::kFirstOutput);
  }
}

std::uint16_t ModPlayerKit::OpenSoundDevice() {
  if (!player_.Present()) return kit_status::kNoModule;
  // Tried once only: later calls return the first attempt's status, even after a failure, since
  // NoOutput then fills output_.
  if (!output_) {
    output_ = OpenOutput(selected_.type);
    // Taken before NoOutput steps in, which would otherwise make a failure look like kOk.
    device_status_ = output_ ? kit_status::kOk : kit_status::kNoDevice;
    if (!output_) output_ = std::make_unique<NoOutput>();
  }
  return device_status_;
}

std::uint8_t ModPlayerKit::SetMusicVolume(std::uint8_t volume) {
  if (volume == kVolumeQuery) return volume_;
  volume_ = volume;
  const OutputLock lock(output_.get());
  // Only the low six bits reach the player, while the full byte is kept and returned: a volume of
  // 0x45 sets step 5 and comes back as 0x45.
  player_.SetVolumeStep(volume & kVolumeStepMask);
  return volume_;
}

// A device not opened yet (the start-up module was missing) is opened now.
void ModPlayerKit::StartMusic() {
  if (!player_.Present()) return;
  OpenSoundDevice();
  {
    const OutputLock lock(output_.get());
    // Set before the output runs, so the first callback after the pause already finds the song
    // playing.
    player_.SetPlaying(true);
  }
  output_->SetRunning(true);
  // Silence names no module: nothing is heard.
  machine_.SayPlaying(device_status_ == kit_status::kOk ? player_.Credits() : std::string());
}

void ModPlayerKit::StopMusic() {
  if (!player_.Playing()) return;
  {
    const OutputLock lock(output_.get());
    // The song keeps its position, so a later StartMusic goes on from here.
    player_.SetPlaying(false);
  }
  output_->SetRunning(false);
  machine_.SayPlaying({});
}

// output_ stays open and running; with no module left, Render fills its buffers with silence.
void ModPlayerKit::FreeModule() {
  if (!player_.Present()) return;
  const OutputLock lock(output_.get());
  player_.Free();
  machine_.SayPlaying({});
}

}  // namespace vesk
