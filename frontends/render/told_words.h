// The screen's words told as lines of plain text, each change once, in reading
// order: a new screen by its heading, its lines and the place; a menu by its
// items in one line, then the item under the bar with its place ("articles, 2
// of 9"); a scrolled text by the lines that came into view; an edited line by
// its new text. Words that are the same as those last told are not told again.
// For a screen reader or a braille display reading a terminal line by line, and
// for the page's live region. State: the words last told and the counts seen.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/screen_words.h"
#include "platform/types.h"

namespace vesk {

// What is told at once: a note (an export's answer, to be told before all
// else, empty when none came) and the screen's lines.
struct Telling {
  std::string note;
  std::vector<std::string> lines;
};

class WordsTeller {
 public:
  // The lines to tell for the store's words now, UTF-8 without drawing
  // characters, the note first; none when nothing has changed since the last call.
  std::vector<std::string> Tell(const WordsStore& store);
  // The same, with the note apart: a page tells it in a live region of its own.
  Telling TellApart(const WordsStore& store);

 private:
  void TellScreen(const ScreenWords& words, std::vector<std::string>& out) const;
  void TellChange(const ScreenWords& words, std::vector<std::string>& out) const;

  std::optional<ScreenWords> told_;
  std::uint64_t changes_seen_ = 0;
  std::uint64_t notes_seen_ = 0;
};

// The closing output on the console as lines to tell, top first, blank ones left out.
std::vector<std::string> ConsoleLinesToTell(std::span<const std::uint8_t, kScreenBytes> screen, int cursor_row);

}  // namespace vesk
