// Fuzzes the line input field with random geometry, initial text and keys: the
// text stays within 80 characters and nothing is drawn outside the field's row
// and cells.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/os/folder_machine.h"
#include "platform/program_halt.h"
#include "screen/text_layer.h"
#include "ui/edit_line.h"

namespace {

// Feeds the fuzzer's bytes as key words; Enter once they are used up.
class FuzzKeys : public vesk::Frontend {
 public:
  explicit FuzzKeys(std::span<const std::uint8_t> keys) : keys_(keys) {}
  void Sync(vesk::Machine&) override {}
  void Wait(vesk::Machine& machine, vesk::Nanos until, bool for_key) override {
    if (!for_key) return machine.AdvanceTo(until);
    if (++presses_ > 100'000) vesk::HostEnd(1);
    vesk::KeyWord word{13, 0x1C};
    if (keys_.size() >= 2) {
      word = {keys_[0], keys_[1]};
      keys_ = keys_.subspan(2);
    } else if (ended_) {
      vesk::HostEnd(0);  // Enter was not an ending key: the field goes on forever
    } else {
      ended_ = true;
    }
    machine.KeyDown({0x1C, word}, false);
    machine.KeyUp(0x1C);
  }

 private:
  std::span<const std::uint8_t> keys_;
  int presses_ = 0;
  bool ended_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 6) return 0;
  // At least two cells: a one-cell field cannot scroll its text past the cursor
  // standing just right of it, and the program's own field has 51.
  const int x0 = 1 + data[0] % 79;
  const int y = 1 + data[1] % 25;
  const int width = 2 + data[2] % (80 - x0);
  const int max_length = data[3];
  const auto mode = static_cast<vesk::EditMode>(data[4] % 5);
  const std::size_t text_length = std::min<std::size_t>(data[5], size - 6);
  const std::string initial(reinterpret_cast<const char*>(data + 6), text_length);
  FuzzKeys keys({data + 6 + text_length, size - 6 - text_length});

  vesk::FolderMachine machine(".");
  machine.Attach(keys);
  vesk::TextLayer text(machine);
  vesk::EditLine field(text);
  field.Settings().exit_chars = "\r\x1b";
  const vesk::ScreenBytes before = machine.Screen();
  std::string result;
  try {
    result = field.Edit(x0, y, width, max_length, mode, initial);
  } catch (const vesk::ProgramHalt&) {
  }
  if (result.size() > vesk::EditLine::kMaxLength) __builtin_trap();
  for (int row = 1; row <= vesk::kRows; ++row) {
    for (int column = 1; column <= vesk::kColumns; ++column) {
      const bool in_field = row == y && column >= x0 && column < x0 + width;
      const int at = (row - 1) * vesk::kRowBytes + (column - 1) * 2;
      if (!in_field && (machine.Screen()[at] != before[at] || machine.Screen()[at + 1] != before[at + 1])) {
        __builtin_trap();
      }
    }
  }
  return 0;
}
