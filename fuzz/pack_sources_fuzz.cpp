// vesk-pack's readers on any bytes: the first byte picks the reader (ANSI art,
// a font, a text, a whole data file to list and check), the rest is its input.
// Bad input may only end in the tool's one-line error, never in a crash.
#include <cstddef>
#include <cstdint>
#include <span>

#include "tools/vesk-pack/ansi_source.h"
#include "tools/vesk-pack/font_source.h"
#include "tools/vesk-pack/issue_reader.h"
#include "tools/vesk-pack/pack_error.h"
#include "tools/vesk-pack/text_source.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::span<const std::uint8_t> input(data + 1, size - 1);
  try {
    switch (data[0] % 4) {
      case 0: vesk::pack::ExportAnsi(vesk::pack::ImportAnsi(input, "f.ans").cells, "t", "a"); break;
      case 1: vesk::pack::ImportFont(input, "f.psf"); break;
      case 2: vesk::pack::ImportText(input, 7, "f.txt"); break;
      default: {
        const vesk::pack::IssueView issue(input);
        vesk::pack::CheckIssue(issue, "vesk.dat");
        for (std::size_t n = 0; n < issue.Records().size(); ++n) vesk::pack::SectionsShowing(issue, n), issue.Body(n);
      }
    }
  } catch (const vesk::pack::PackError&) {
  }
  return 0;
}
