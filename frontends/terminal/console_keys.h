// The Windows console's key events as the bytes a terminal would have sent, for
// the key decoder every host shares. In virtual-terminal input mode the console
// sends a key's sequence as characters, one event each, and those pass as UTF-8;
// an event with a key but no character (wine's console gives the cursor and
// function keys so) becomes xterm's sequence for it. State: the first half of a
// character beyond the BMP until its second half comes.
#pragma once

#include <cstdint>
#include <string>

namespace vesk {

// One KEY_EVENT_RECORD's fields, as the console gives them.
struct ConsoleKeyEvent {
  bool down = true;
  std::uint16_t virtual_key = 0;  // VK_...
  char16_t character = 0;         // UTF-16; 0 for none
  std::uint32_t control_keys = 0;  // dwControlKeyState: *_ALT_PRESSED, *_CTRL_PRESSED, SHIFT_PRESSED
};

class ConsoleKeys {
 public:
  // What the event types, appended to `bytes`; releases type nothing.
  void Take(const ConsoleKeyEvent& event, std::string& bytes);

 private:
  char16_t high_surrogate_ = 0;
};

}  // namespace vesk
