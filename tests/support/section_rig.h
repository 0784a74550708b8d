// One section run on its own: a fresh headless machine in a test's directory with
// a key script, and the layers a section stands on. The end of the script ends
// the run as it does the magazine's, with the screen as the program left it.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "frontends/headless/headless.h"
#include "platform/machine.h"
#include "platform/os/folder_machine.h"
#include "platform/program_halt.h"
#include "screen/display.h"
#include "screen/text_layer.h"
#include "screen/transitions.h"
#include "tests/support/parsed_script.h"
#include "tests/support/screen_cells.h"
#include "ui/menu.h"

namespace vesk::testing {

class SectionRig {
 public:
  SectionRig(const std::filesystem::path& dir, const std::string& keys)
      : machine(dir), frontend(ParsedScript(keys), false, {}, {}) {
    machine.Attach(frontend);
  }

  // Runs `section`; false when the key script ran out before it returned.
  bool Run(const std::function<void()>& section) {
    try {
      section();
      return true;
    } catch (const ProgramHalt& halt) {
      if (halt.cause != ProgramHalt::Cause::Host) throw;
      return false;
    }
  }

  // The label of `width` cells at (column, row) and the attribute of its first cell.
  std::string Text(int column, int row, int width) const { return CellText(machine.Screen(), column, row, width); }
  std::uint8_t Attr(int column, int row) const { return CellAttr(machine.Screen(), column, row); }

  FolderMachine machine;
  HeadlessFrontend frontend;
  TextLayer text{machine};
  Display display{machine};
  Menu menu{text, display};
  Transitions transitions{machine};
};

}  // namespace vesk::testing
