// The headless machine's frontend: no picture, a virtual clock that jumps to the
// end of every wait (or follows the wall clock with `realtime`), and input from a
// key script. A token is taken only when the program asks for input: a key read
// that finds the BIOS ring empty, or a read of port 60h while no key is down.
// While a pasted text is being typed, the program's asking types its next key,
// unless a token is due: those after a paste come while it is typed, as keys
// pressed during a paste do in the other frontends. State: the script and the
// next token, the key held, the pasted keys not typed yet.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "frontends/headless/key_script.h"
#include "platform/frontend.h"
#include "platform/typist.h"

namespace vesk {

class HeadlessFrontend : public Frontend {
 public:
  // `on_script_end` runs when the program asks for input past the script's end;
  // the run then ends through HostEnd with exit code 124.
  HeadlessFrontend(std::vector<ScriptToken> script, bool realtime, std::function<void(Machine&)> on_script_end,
                   std::function<void(Machine&, const ScriptDump&)> on_dump);

  void Sync(Machine& machine) override;
  void Wait(Machine& machine, Nanos until, bool for_key) override;
  void PollKeyboard(Machine& machine) override;

  static constexpr int kScriptEndExitCode = 124;

 private:
  // Moves the clock on to `t`, releasing held keys on the way.
  void AdvanceTo(Machine& machine, Nanos t);
  // Takes tokens until one presses a key, letting a script's wait pass up to
  // `may_wait_until`; false when none can be taken by then.
  bool TakeKey(Machine& machine, Nanos may_wait_until);
  void Press(Machine& machine, const ScriptKey& key);
  [[noreturn]] void ScriptEnded(Machine& machine);

  std::vector<ScriptToken> script_;
  std::size_t next_ = 0;
  bool realtime_;
  std::function<void(Machine&)> on_script_end_;
  std::function<void(Machine&, const ScriptDump&)> on_dump_;
  Nanos not_before_ = 0;  // set by wait:MS
  struct Held {
    std::uint8_t make;
    Nanos release_at;
  };
  std::optional<Held> held_;
  Typist typist_;
  std::optional<Nanos> wall_start_;
};

}  // namespace vesk
