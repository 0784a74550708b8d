// A real terminal reads our ANSI files: an exported picture replayed through
// libvterm at 80 columns shows the characters and colours of its body.
#include <gtest/gtest.h>
#include <vterm.h>

#include <memory>

#include "tests/support/file_contents.h"
#include "tests/support/issue_writer.h"
#include "tests/support/magazine_run.h"
#include "tests/ui/viewer_run.h"

namespace vesk {
namespace {

// The ANSI colour number of each text-attribute colour 0 to 7.
constexpr std::array<int, 8> kAnsiColourOf = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr int kHeaderLines = 6;
constexpr int kBodyRows = 2;

// Two rows in which every attribute without the blink bit occurs, in printable
// characters that change from cell to cell.
std::vector<std::uint8_t> EveryAttributeBody() {
  std::vector<std::uint8_t> body;
  for (int i = 0; i < kBodyRows * kColumns; ++i) {
    body.push_back(static_cast<std::uint8_t>(0x21 + (i * 7) % 94));
    body.push_back(static_cast<std::uint8_t>(i % 128));
  }
  return body;
}

std::string ExportPicture(const std::filesystem::path& dir, const std::vector<std::uint8_t>& body) {
  testing::WriteIssue(dir, {{"Colours", "Ann", "Ansi", "ANS", body}});
  testing::ViewerRun run(dir, "\"E\" Enter Esc");
  run.View(0, true);
  return testing::FileContents(dir / "article.ans");
}

TEST(AnsiReplay, AnExportedPictureShowsItsCellsInATerminal) {
  const auto body = EveryAttributeBody();
  const std::string ans = ExportPicture(testing::FreshDirectory("issue"), body);
  ASSERT_FALSE(ans.empty());

  std::unique_ptr<VTerm, decltype(&vterm_free)> vt(vterm_new(kHeaderLines + kBodyRows, kColumns), vterm_free);
  vterm_set_utf8(vt.get(), 1);
  VTermScreen* screen = vterm_obtain_screen(vt.get());
  vterm_screen_reset(screen, 1);
  vterm_input_write(vt.get(), ans.data(), ans.size());

  VTermScreenCell cell{};
  vterm_screen_get_cell(screen, {0, 0}, &cell);
  EXPECT_EQ(cell.chars[0], U'V') << "the header comes first";
  for (int i = 0; i < kBodyRows * kColumns; ++i) {
    const int row = kHeaderLines + i / kColumns;
    const int column = i % kColumns;
    ASSERT_EQ(vterm_screen_get_cell(screen, {row, column}, &cell), 1);
    const std::uint8_t attr = body[i * 2 + 1];
    const int f = attr & 0x0F;
    const int b = attr >> 4;
    SCOPED_TRACE("cell " + std::to_string(i) + " attribute " + std::to_string(attr));
    EXPECT_EQ(cell.chars[0], body[i * 2]);
    ASSERT_TRUE(VTERM_COLOR_IS_INDEXED(&cell.fg));
    ASSERT_TRUE(VTERM_COLOR_IS_INDEXED(&cell.bg));
    EXPECT_EQ(cell.fg.indexed.idx, kAnsiColourOf[f & 7]);
    EXPECT_EQ(cell.attrs.bold, f >= 8 ? 1u : 0u) << "the light colours as bold";
    EXPECT_EQ(cell.bg.indexed.idx, kAnsiColourOf[b]);
  }
}

}  // namespace
}  // namespace vesk
