// vesk in a web browser: the reader on the page's canvas with its music, the
// issue in the folder the page preloads (or the file handed to the page). When
// the program ends its closing screen stays; the page can start it again.
#include "frontends/web/web_frontend.h"
#include "magazine/magazine.h"
#include "platform/os/folder_machine.h"
#include "sound/audio_settings.h"
#include "sound/mod_player_kit.h"

namespace {

constexpr const char* kIssueDir = "/issue";

// The page's sound device (the browser's, else silence): the mix at the
// browser's own rate, a callback every 93 ms at 44.1 kHz.
vesk::AudioSettings PageAudio() {
  vesk::AudioSettings audio;
  audio.device = {.callback_frames = 4096, .rate_from_device = true};
  return audio;
}

}  // namespace

int main() {
  using namespace vesk;
  WebFrontend frontend;
  const AudioSettings audio = PageAudio();
  while (true) {
    FolderMachine machine(kIssueDir);
    machine.Attach(frontend);
    frontend.Start(machine);
    {
      ModPlayerKit music_kit(machine, audio);
      Magazine magazine(machine, music_kit);
      magazine.Run("");
    }
    frontend.AwaitRestart(machine);
  }
}
