// vesk in a web browser: the reader on the page's canvas with its music, the
// issue in the folder the page preloads (or the file handed to the page). When
// the program ends its closing screen stays; the page can start it again.
#include "frame/magazine.h"
#include "frontends/web/web_frontend.h"
#include "platform/machine.h"
#include "sound/audio_settings.h"
#include "sound/mod_player_kit.h"

namespace {

constexpr const char* kIssueDir = "/issue";

}  // namespace

int main() {
  using namespace vesk;
  WebFrontend frontend;
  const AudioSettings audio;  // a sound device if one opens (the page's), else silence
  while (true) {
    Machine machine(kIssueDir);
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
