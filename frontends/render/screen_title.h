// The title a window, a terminal or the page's caption gives the magazine:
// what is shown (the section, the article or picture with its author and
// group) and the module playing. State: the title last given, so a frontend
// gives it again only when the words change, never once a frame.
#pragma once

#include <optional>
#include <string>

#include "platform/screen_words.h"

namespace vesk {

// "VESK Magazine - articles - now playing: shades of noise by tick", UTF-8;
// the parts with nothing to say are left out.
std::string ScreenTitle(const WordsStore& words);

// The line a host with a command line says of a silent run (the machine's
// SoundTrouble): what went wrong and how to hear the music all the same.
std::string SilentRunLine(const std::string& trouble);

class TitleChanges {
 public:
  // The title when it differs from the one last given; nothing otherwise.
  std::optional<std::string> Next(const WordsStore& words);

 private:
  std::optional<std::string> given_;
};

}  // namespace vesk
