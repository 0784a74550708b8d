// The program's side of the music: the start-up sequence, the shut-down and
// PlayTrack, which calls the kit in the order stop, free, load, start. The kit
// holds the module and the playback state; nothing here examines its statuses.
#pragma once

#include <string_view>

#include "music/music_kit.h"

namespace vesk {

class Music {
 public:
  // `text` is where the kit's setup draws, for the "C" switch.
  Music(MusicKit& kit, TextLayer& text) : kit_(kit), text_(text) {}

  // After the exit procedure is registered; `setup_first` for the "C" switch.
  void StartUpMusic(bool setup_first);
  // Inside the exit procedure: stopped and released, whatever the state.
  void ShutDownMusic();
  void PlayTrack(std::string_view file_name);
  // The music menu's " Stop ": the module stays loaded.
  void StopMusic() { kit_.StopMusic(); }

  static constexpr std::string_view kStartUpModule = "adsr.mod";
  static constexpr std::string_view kSetupModule = "1.mod";
  static constexpr std::uint8_t kStartUpVolume = 254;  // step 62 of 64

 private:
  MusicKit& kit_;
  TextLayer& text_;
};

}  // namespace vesk
