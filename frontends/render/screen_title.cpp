/*
 * Joins the words shown and the module playing into a title, words the line for a silent run, and
 * hands out a title only when it has changed.
 */
#include "frontends/render/screen_title.h"

namespace vesk {

std::string ScreenTitle(const WordsStore& words) {
  std::string title = "VESK Magazine";
  if (const std::string& shown = words.Words().shown; !shown.empty()) title += " - " + shown;
  if (const std::string& playing = words.Playing(); !playing.empty()) title += " - now playing: " + playing;
  return title;
}

std::string SilentRunLine(const std::string& trouble) {
  return trouble + "; --audio=wav:FILE writes it to a WAV file";
}

std::optional<std::string> TitleChanges::Next(const WordsStore& words) {
  std::string title = ScreenTitle(words);
  // given_ starts without a value, so the first call returns a title.
  if (given_ == title) return std::nullopt;
  given_ = title;
  return title;
}

}  // namespace vesk
