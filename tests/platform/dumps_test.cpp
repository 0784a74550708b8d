// The screen dumps of the headless machine.
#include <gtest/gtest.h>

#include "frontends/headless/dumps.h"
#include "platform/os/folder_machine.h"
#include "tests/support/file_contents.h"
#include "tests/support/magazine_run.h"

namespace vesk {
namespace {

// The cells hold bytes that would steer a terminal if the dump passed them on raw. Each must come
// out as one blank, so that later cells keep their columns.
TEST(Dumps, AnsiDumpWritesCursorSteeringBytesAsBlanks) {
  const auto dir = testing::FreshDirectory("dump");
  FolderMachine machine(dir);
  using namespace std::string_literals;
  // The s suffix keeps the \0 in the string; a plain literal would end there and lose the Z.
  const std::string cells = "A\x1b[2J\r\n\t\x1a\0Z"s;
  // Characters sit at the even bytes of the text buffer; the odd bytes between them hold the
  // attributes and are left alone.
  for (std::size_t i = 0; i < cells.size(); ++i) machine.TextBuffer()[i * 2] = static_cast<std::uint8_t>(cells[i]);
  ASSERT_EQ(WriteDump(machine, dir / "screen.ans"), "");
  const std::string ans = testing::FileContents(dir / "screen.ans");
  const std::size_t first_row_end = ans.find("\r\n");
  ASSERT_NE(first_row_end, std::string::npos);
  const std::string first_row = ans.substr(0, first_row_end);
  EXPECT_EQ(first_row.find("\x1b[2J"), std::string::npos) << "the screen's ESC would clear the reader's screen";
  // One blank for ESC, then [2J as plain text, then five blanks for CR, LF, Tab, 0x1A and 0.
  EXPECT_NE(first_row.find("A [2J     Z"), std::string::npos) << first_row;
}

}  // namespace
}  // namespace vesk
