// Key scripts: the input of a scripted run, as tokens separated by blanks.
//   Enter Esc Up Down Left Right PgUp PgDn Home End Ins Del Bksp Tab Space F1..F12
//   C-Left C-Right C-a..C-z      a key pressed, released at the next retrace
//   c                             one character (UTF-8, as code page 437), pressed the same way
//   "text"                        typed a character at a time (\" and \\ inside)
//   paste:"text"                  pasted (UTF-8), typed as the program takes the keys, as a
//                                 frontend types a paste; the tokens after it come meanwhile
//   hold:KEY:N                    KEY (a name or one character) held for N retraces
//   wait:MS                       MS milliseconds pass before the next token
//   dump:PATH                     the screen written to PATH when taken
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/types.h"

namespace vesk {

struct ScriptKey {
  PcKey key;
  int hold_retraces = 1;
  friend bool operator==(const ScriptKey&, const ScriptKey&) = default;
};
struct ScriptWait {
  int ms = 0;
  friend bool operator==(const ScriptWait&, const ScriptWait&) = default;
};
struct ScriptDump {
  std::string path;
  friend bool operator==(const ScriptDump&, const ScriptDump&) = default;
};
struct ScriptPaste {
  std::string utf8;
  friend bool operator==(const ScriptPaste&, const ScriptPaste&) = default;
};
using ScriptToken = std::variant<ScriptKey, ScriptWait, ScriptDump, ScriptPaste>;

struct KeyScript {
  std::vector<ScriptToken> tokens;
  std::string error;  // empty when the script parsed; otherwise names the bad token
};

KeyScript ParseKeyScript(std::string_view text);

}  // namespace vesk
