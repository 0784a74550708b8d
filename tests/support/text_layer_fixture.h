// A text layer on a fresh machine under the manual frontend, and the cells it
// draws: the fixture of the tests that draw through the text layer.
#pragma once

#include <gtest/gtest.h>

#include "platform/os/folder_machine.h"
#include "screen/text_layer.h"
#include "tests/support/manual_frontend.h"
#include "tests/support/screen_cells.h"

namespace vesk::testing {

struct TextLayerFixture : ::testing::Test {
  TextLayerFixture() { machine.Attach(host); }
  std::uint8_t Char(int column, int row) const { return CellChar(machine.Screen(), column, row); }
  std::uint8_t Attr(int column, int row) const { return CellAttr(machine.Screen(), column, row); }
  ManualFrontend host;
  FolderMachine machine{"."};
  TextLayer text{machine};
};

}  // namespace vesk::testing
