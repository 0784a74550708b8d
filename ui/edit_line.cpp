/*
 * Edits one line of text in a row of cells that may be narrower than the text. Edit sets up a
 * Field and reads keys until one ends the input: editing keys run an entry of the two key tables,
 * printable codes go to TypeCharacter, and the rest are looked up in the ending sets. Position,
 * first visible position and cursor cell move together, so that cursor = position - first_visible
 * + 1. StepLeft and StepRight change these numbers and draw only when they scroll, so a handler
 * must place the cursor or redraw afterwards.
 */
#include "ui/edit_line.h"

#include <algorithm>

#include "screen/text_helpers.h"

namespace vesk {
namespace {

// At most `count` characters of `text` from position `from` (1-based); empty
// when `from` lies past the end.
std::string_view Slice(std::string_view text, int from, int count) {
  // A negative count has to stop here, as substr would take it for a huge size and return the rest
  // of the text.
  if (count <= 0 || from < 1 || from > static_cast<int>(text.size())) return {};
  return text.substr(from - 1, count);
}

// A negative count becomes 0 rather than wrapping; -1 cast straight to a byte would be 255.
std::uint8_t Fill(int n) { return static_cast<std::uint8_t>(std::clamp(n, 0, 255)); }

constexpr bool IsDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }

constexpr std::string_view kMoveInTheText = "Move in the text.";
constexpr std::string_view kMoveByAWord = "Move by a word.";

}  // namespace

constexpr EditLine::Binding EditLine::kExtendedKeys[] = {
    {dos_key::kLeft, {"Left", kMoveInTheText},
     [](EditLine& e, Field& f) {
       if (f.position < 2) return;
       e.StepLeft(f);
       e.PlaceCursor(f);
     }},
    {dos_key::kRight, {"Right", kMoveInTheText},
     [](EditLine& e, Field& f) {
       if (f.position > f.Length()) return;
       e.StepRight(f);
       e.PlaceCursor(f);
     }},
    {dos_key::kHome, {"Home", kMoveInTheText},
     [](EditLine& e, Field& f) {
       if (f.position < 2) return;
       f.position = f.first_visible = f.cursor = 1;
       e.RedrawField(f);
     }},
    {dos_key::kEnd, {"End", kMoveInTheText}, [](EditLine& e, Field& f) { e.End(f); }},
    // Lands on the first character of the word before the cursor (or of the
    // word it is in), or on position 1.
    {dos_key::kCtrlLeft, {"Ctrl-Left", kMoveByAWord},
     [](EditLine& e, Field& f) {
       // In "ab cd" from position 4, the space at 3 sends it left past the gap and on to 1; from
       // 6, the last loop alone stops on that space.
       if (f.position > 1 && (f.SpaceAt(f.position) || f.SpaceAt(f.position - 1))) {
         e.StepLeft(f);
         while (f.position > 1 && f.SpaceAt(f.position)) e.StepLeft(f);
       }
       while (f.position > 1 && !f.SpaceAt(f.position)) e.StepLeft(f);
       // The loop stopped on the space before the word, so one step back reaches its first letter:
       // 3 becomes 4.
       if (f.position > 1 && f.SpaceAt(f.position)) {
         ++f.position;
         ++f.cursor;
       }
       e.RedrawField(f);
     }},
    // Stops just after the next space, or at the end of the text.
    {dos_key::kCtrlRight, {"Ctrl-Right", kMoveByAWord},
     [](EditLine& e, Field& f) {
       while (f.position <= f.Length()) {
         e.StepRight(f);
         if (f.SpaceAt(f.position)) {
           if (f.position <= f.Length()) e.StepRight(f);
           break;
         }
       }
       // A scroll on the way drew the field before its step was counted, so the cursor still has
       // to be put in its final cell.
       e.PlaceCursor(f);
     }},
    {dos_key::kDel, {"Del", "Delete the character at the cursor."},
     [](EditLine& e, Field& f) {
       if (f.Length() < f.position || f.Length() == 0) return;
       f.text.erase(f.position - 1, 1);
       e.RedrawFieldTail(f);
     }},
};

constexpr EditLine::Binding EditLine::kControlKeys[] = {
    {dos_key::kBackspace, {"Backspace", "Delete the character before the cursor."},
     [](EditLine& e, Field& f) {
       if (f.position < 2) return;
       --f.position;
       f.text.erase(f.position - 1, 1);
       // In the first cell the window moves back with the position: position 11 and first visible
       // 11 both become 10, and the cursor stays in cell 1.
       if (f.cursor == 1) {
         e.ScrollFieldLeft(f);
         return;
       }
       --f.cursor;
       // The cursor goes first, as RedrawFieldTail draws from the text layer's column.
       e.PlaceCursor(f);
       e.RedrawFieldTail(f);
     }},
    {dos_key::kCtrlY, {"Ctrl-Y", "Empty the field."},
     [](EditLine& e, Field& f) {
       f.text.clear();
       f.position = f.first_visible = f.cursor = 1;
       e.RedrawField(f);
     }},
};

std::vector<BoundKey> EditLine::Keys() { return KeysOf(kExtendedKeys, kControlKeys); }

void EditLine::AddExitChar(char c) {
  // A character already in the set is added again and takes up room.
  if (settings_.exit_chars.size() < kMaxLength) settings_.exit_chars += c;
}

std::string EditLine::Edit(int x0, int y, int width, int max_length, EditMode mode, std::string_view initial_text,
                           const TextShown& text_shown) {
  // Cut before the comparison at the end, so the shortening itself does not count as a change.
  const std::string starting_text(initial_text.substr(0, kMaxLength));
  changed_ = false;
  Field f{x0, y, width, max_length, mode, starting_text};
  text_.GotoXY(x0, y);
  text_.SetTextAttribute(settings_.text_attr);
  End(f);  // the input starts after its text, the end of it in view

  while (true) {
    if (text_shown) text_shown(f.text);
    const std::uint8_t key = text_.ReadKey();
    // An extended key comes as two codes; the second is read here, or the next turn would take it
    // for a key of its own.
    const bool ended = key == dos_key::kExtended ? HandleExtendedKey(f, text_.ReadKey()) : HandleCharacter(f, key);
    if (ended) break;
  }
  // Compares texts, not keystrokes: a letter typed and deleted again leaves this false.
  changed_ = f.text != starting_text;
  return f.text;
}

bool EditLine::HandleExtendedKey(Field& f, std::uint8_t code) {
  // Editing keys win: a code bound in the table does not end the input even when the ending set
  // holds it.
  if (RunKeyBinding(kExtendedKeys, code, *this, f)) return false;
  if (settings_.exit_scan_codes.find(static_cast<char>(code)) == std::string::npos) return false;
  last_key_ = code;
  return true;
}

bool EditLine::HandleCharacter(Field& f, std::uint8_t code) {
  if (RunKeyBinding(kControlKeys, code, *this, f)) return false;
  // Tested before the ending set, so a printable code in that set, such as 32, is typed and does
  // not end the input.
  if (code >= 32 && code <= 254) {
    TypeCharacter(f, code);
    return false;
  }
  if (settings_.exit_chars.find(static_cast<char>(code)) == std::string::npos) return false;
  last_key_ = code;
  return true;
}

void EditLine::TypeCharacter(Field& f, std::uint8_t c) {
  switch (f.mode) {
    case EditMode::DigitsAndMinus:
      if (c == '-' || IsDigit(c)) InsertFieldChar(f, c);
      break;
    case EditMode::AnyCharacter: InsertFieldChar(f, c); break;
    case EditMode::UpperCase:
      InsertFieldChar(f, c >= 'a' && c <= 'z' ? static_cast<std::uint8_t>(c - 'a' + 'A') : c);
      break;
    case EditMode::Date: {
      if (!IsDigit(c)) break;
      // The separators of DD/MM/YYYY go in as the digits reach them.
      const int at = f.position;
      // 31122024 becomes 31/12/2024: digits at 2 and 5 bring the slash after them, while a digit
      // typed at 3 or 6 puts it in front. The place is read once because each insert moves the
      // position.
      if (at == 3 || at == 6) InsertFieldChar(f, '/');
      InsertFieldChar(f, c);
      if (at == 2 || at == 5) InsertFieldChar(f, '/');
      break;
    }
    default: break;
  }
}

void EditLine::PlaceCursor(const Field& f) { text_.GotoXY(f.x0 + f.cursor - 1, f.y); }

void EditLine::DrawCells(const Field& f, int column, int from, int room) {
  const std::string_view slice = Slice(f.text, from, room);
  const int shown = static_cast<int>(slice.size());
  text_.WriteAt(column, f.y, slice, settings_.text_attr);
  const std::string fill(1, static_cast<char>(settings_.fill_char));
  // With a room of 51 and 12 characters shown, 39 cells of filler follow and cover what a longer
  // text left there.
  text_.WriteAt(column + shown, f.y, RepeatString(fill, Fill(room - shown)), settings_.fill_attr);
  PlaceCursor(f);
}

void EditLine::RedrawField(Field& f) { DrawCells(f, f.x0, f.first_visible, f.width); }

// Needs the text layer's cursor in cell f.cursor. At cell 12 of 51 it draws 40 cells; one past the
// field, at 52, the room is 0.
void EditLine::RedrawFieldTail(Field& f) { DrawCells(f, text_.WhereX(), f.position, f.width - f.cursor + 1); }

void EditLine::ScrollFieldRight(Field& f) {
  // The start stops at the last character and stays at least 1, even for an empty text. With width
  // 51, position 61 and start 10, the start becomes 11 and the cursor goes from cell 52 to 51.
  f.first_visible = std::max(std::min({f.first_visible + 1, f.Length(), f.max_length}), 1);
  f.cursor = f.position - f.first_visible + 1;
  RedrawField(f);
}

void EditLine::ScrollFieldLeft(Field& f) {
  if (f.first_visible <= 1) return;
  --f.first_visible;
  f.cursor = f.position - f.first_visible + 1;
  RedrawField(f);
}

void EditLine::InsertFieldChar(Field& f, std::uint8_t c) {
  // A full field drops the character; a max_length of 254 still means 80 here.
  if (f.Length() >= f.EffectiveMax()) return;
  // When the field is as wide as the longest text, everything fits unscrolled.
  if (f.cursor >= f.width && f.width != f.max_length) ScrollFieldRight(f);
  f.text.insert(f.text.begin() + (f.position - 1), static_cast<char>(c));
  // Only an insert before other text shifts cells; at the end the single write below is enough.
  if (f.Length() > f.position) RedrawFieldTail(f);
  ++f.position;
  ++f.cursor;
  const int column = text_.WhereX();
  const int row = text_.WhereY();
  text_.WriteAt(column, row, std::string(1, static_cast<char>(c)), settings_.text_attr);
  text_.GotoXY(column + 1, row);
}

void EditLine::StepLeft(Field& f) {
  // The scroll makes the cursor 2, so the decrement brings it back to 1. Callers first check that
  // position is above 1.
  if (f.cursor == 1) ScrollFieldLeft(f);
  --f.position;
  --f.cursor;
}

void EditLine::StepRight(Field& f) {
  // On the last character nothing scrolls, so the cursor may come to stand one cell past the
  // field.
  if (f.cursor == f.width && f.position < f.Length()) ScrollFieldRight(f);
  ++f.position;
  ++f.cursor;
}

void EditLine::End(Field& f) {
  f.position = f.Length() + 1;
  // A text of 60 in a width of 51 starts at 10 and puts the cursor in cell 52; a text that fits
  // starts at 1.
  f.first_visible = std::max(f.Length() - f.width + 1, 1);
  f.cursor = f.position - f.first_visible + 1;
  RedrawField(f);
}

}  // namespace vesk
