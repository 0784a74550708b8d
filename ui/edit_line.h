// The line input field: one row of fixed width in which a longer text scrolls.
// State: the settings that live for the whole run (ending characters and scan
// codes, colours, filler) and the results of the last input (its ending key,
// whether the text changed). One input's text, position, first visible position
// and cursor column live only while it runs; the cursor is the text layer's.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc_keys.h"
#include "screen/text_layer.h"
#include "platform/key_bindings.h"

namespace vesk {

// What typed characters the field takes; any other value takes none.
enum class EditMode : std::uint8_t {
  DigitsAndMinus = 0,
  AnyCharacter = 1,
  UpperCase = 2,  // letters a to z upper-cased
  Date = 3,       // digits, with "/" put in at positions 3 and 6
};

struct EditSettings {
  std::string exit_chars = "\r";  // at most 80; codes 1 to 31 but 8 and 25, and 255
  std::string exit_scan_codes;    // second codes of extended keys, at most 80
  std::uint8_t text_attr = 0x7F;  // bright white on light grey
  std::uint8_t fill_char = 0xB0;  // light shade
  std::uint8_t fill_attr = 0x70;  // black on light grey
};

class EditLine {
 public:
  static constexpr std::size_t kMaxLength = 80;

  explicit EditLine(TextLayer& text) : text_(text) {}

  // Runs the field at (x0, y), `width` cells wide, until a key ends it, and
  // returns the text. Leaves the text layer's attribute at the text colour.
  // `text_shown` hears the text at the start and after every key that leaves
  // the field open, for the screen's words.
  using TextShown = std::function<void(const std::string&)>;
  std::string Edit(int x0, int y, int width, int max_length, EditMode mode, std::string_view initial_text,
                   const TextShown& text_shown = {});

  EditSettings& Settings() { return settings_; }
  const EditSettings& Settings() const { return settings_; }
  // Adds an ending character; once the set holds 80, further ones are dropped.
  void AddExitChar(char c);
  std::uint8_t LastKey() const { return last_key_; }
  bool Changed() const { return changed_; }
  // The editing keys as the manual lists them (the ending keys are the caller's).
  static std::vector<BoundKey> Keys();

 private:
  // One input's working state; positions count from 1.
  struct Field {
    int x0 = 1, y = 1, width = 1, max_length = 0;
    EditMode mode = EditMode::AnyCharacter;
    std::string text;
    int position = 1;       // P: where the next character goes, 1 to L + 1
    int first_visible = 1;  // F: the text position in the field's first cell
    int cursor = 1;         // C: the cursor's cell in the field, P - F + 1
    int Length() const { return static_cast<int>(text.size()); }
    int EffectiveMax() const { return std::min(max_length, static_cast<int>(kMaxLength)); }
    bool SpaceAt(int p) const { return p >= 1 && p <= Length() && text[p - 1] == ' '; }
  };
  // Returns true when the key ended the input.
  bool HandleExtendedKey(Field& f, std::uint8_t code);
  bool HandleCharacter(Field& f, std::uint8_t code);
  void TypeCharacter(Field& f, std::uint8_t c);

  // Fills `room` cells from `column` with the text from position `from`, then
  // with filler, and puts the cursor back in its cell.
  void DrawCells(const Field& f, int column, int from, int room);
  void RedrawField(Field& f);
  void RedrawFieldTail(Field& f);
  void ScrollFieldRight(Field& f);
  void ScrollFieldLeft(Field& f);
  void InsertFieldChar(Field& f, std::uint8_t c);
  void PlaceCursor(const Field& f);
  void StepLeft(Field& f);
  void StepRight(Field& f);

  void End(Field& f);  // the End key's action, also where each input starts

  using Binding = KeyBinding<EditLine, Field>;
  static const Binding kExtendedKeys[];  // by the extended key's second code
  static const Binding kControlKeys[];

  TextLayer& text_;
  EditSettings settings_;
  std::uint8_t last_key_ = 0;
  bool changed_ = false;
};

}  // namespace vesk
