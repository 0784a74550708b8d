// A stand-in for the music kit that writes down every call, in order, and keeps
// the three states the program relies on: no module, loaded but stopped, playing.
// A module is "present" when its file exists in the machine's directory.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "music/music_kit.h"
#include "platform/machine.h"
#include "platform/program_halt.h"

namespace vesk::testing {

struct KitRecord {
  std::vector<std::string> calls;
  bool present = false;
  bool playing = false;
  std::string loaded;            // the file of the module present
  bool setup_quits = false;      // ConfigureSoundDevice takes the quick exit
  std::int64_t started_frame = -1;  // the machine's retrace count at the first StartMusic
};

class RecordingKit : public MusicKit {
 public:
  RecordingKit(Machine& machine, KitRecord& record) : machine_(machine), record_(record) {}

  void ConfigureSoundDevice(TextLayer&) override {
    Note("ConfigureSoundDevice");
    if (record_.setup_quits) Halt(0);
  }
  std::uint16_t SetSoundDevice(SoundDeviceSettings& s) override {
    Note("SetSoundDevice " + std::to_string(s.type) + " " + std::to_string(s.port) + " " +
         std::to_string(s.irq) + " " + std::to_string(s.dma));
    return 0;
  }
  std::uint16_t LoadModule(std::string_view file_name) override {
    Note("LoadModule " + std::string(file_name));
    DosFileServices::Handle handle = 0;
    record_.present = machine_.Files().Open(file_name, handle) == 0;
    if (record_.present) machine_.Files().Close(handle);
    record_.loaded = record_.present ? std::string(file_name) : "";
    record_.playing = false;
    return record_.present ? 0 : 2;
  }
  std::uint16_t OpenSoundDevice() override {
    Note("OpenSoundDevice");
    return 0;
  }
  std::uint8_t SetMusicVolume(std::uint8_t volume) override {
    Note("SetMusicVolume " + std::to_string(volume));
    return volume;
  }
  void StartMusic() override {
    Note("StartMusic");
    if (record_.started_frame < 0) record_.started_frame = machine_.FrameNumber();
    record_.playing = record_.present;
  }
  void StopMusic() override {
    Note("StopMusic");
    record_.playing = false;
  }
  void FreeModule() override {
    Note("FreeModule");
    record_.present = false;
    record_.loaded.clear();
  }
  SoundDeviceSettings DetectedDevice() const override { return {}; }

 private:
  void Note(std::string call) { record_.calls.push_back(std::move(call)); }

  Machine& machine_;
  KitRecord& record_;
};

// A KitMaker for RunMagazine that records into `record`.
inline auto Recording(KitRecord& record) {
  return [&record](Machine& machine) -> std::unique_ptr<MusicKit> {
    return std::make_unique<RecordingKit>(machine, record);
  };
}

}  // namespace vesk::testing
