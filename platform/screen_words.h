// What the screen says, in words, for a reader who cannot see it (a screen
// reader, a braille display): made by the program where it knows what it
// shows, kept beside the text buffer, read by the frontends. State: the last
// words said, the last note (a line the screen does not keep, as an export's
// answer) and a count of the changes; saying the same words again changes
// nothing. Beside them: the module playing and the run's note about its sound,
// which the screen never shows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vesk {

struct ScreenWords {
  // What is shown, in one line: the section, or the article or picture with its
  // author and category. A title for a window, a terminal or a page's caption.
  std::string shown{};
  // The screen's name: a menu's, the article's title, the export prompt.
  std::string heading{};
  // The screen's text in reading order, UTF-8, without drawing characters; a
  // line that held only drawing is empty, so lines keep their numbers.
  std::vector<std::string> lines{};
  // The number of lines[0] in the whole text: an article's row, from 1.
  int first_line = 1;
  // A menu's item under the bar, as an index into `lines`.
  std::optional<std::size_t> chosen{};
  // Where the reader is: "2 of 9", "line 40 of 212, 19 percent".
  std::string place{};

  friend bool operator==(const ScreenWords&, const ScreenWords&) = default;
};

// A line of code page 437 text as it is said: UTF-8, box-drawing, block, shade
// and geometric-shape characters left out, blanks run together and trimmed;
// empty when no letter or digit is left (a rule, a frame's side).
std::string SpokenLine(std::string_view cp437);

// Whether a character is drawing rather than words: the Unicode blocks of box
// drawing, block elements (with the shades) and geometric shapes.
constexpr bool IsDrawing(char32_t c) { return c >= 0x2500 && c <= 0x25FF; }

// The screen's words on the machine: the program says them, frontends read them.
class WordsStore {
 public:
  // Lines are code page 437 as the program holds its text; they are kept as
  // SpokenLine makes them. `shown` is kept as it was last given when empty.
  void Say(ScreenWords cp437_words);
  // A line told once, however soon the screen's words change after it.
  void Note(std::string_view cp437_line);
  const ScreenWords& Words() const { return words_; }
  const std::string& LastNote() const { return note_; }
  // Grows by one at each change of the words and at each note; a frontend
  // tells them when it has moved.
  std::uint64_t Changes() const { return changes_; }
  std::uint64_t Notes() const { return notes_; }

  // The module playing as its file names it, UTF-8 ("shades of noise by
  // tick"); empty while nothing is heard. No change of the words: the screen
  // stays as it is.
  void SetPlaying(std::string utf8) { playing_ = std::move(utf8); }
  const std::string& Playing() const { return playing_; }
  // The line saying why no music is heard (the sound device did not open),
  // UTF-8, for the host to show once; empty while there is none.
  void SetSoundTrouble(std::string utf8) { sound_trouble_ = std::move(utf8); }
  const std::string& SoundTrouble() const { return sound_trouble_; }

 private:
  ScreenWords words_;
  std::string note_;
  std::string playing_;
  std::string sound_trouble_;
  std::uint64_t changes_ = 0;
  std::uint64_t notes_ = 0;
};

}  // namespace vesk
