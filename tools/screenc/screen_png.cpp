// screen_png: draws each built-in screen as the VGA shows it, in the adapter's
// own character set, into OUTDIR/NAME.png, to look at the art.
//   screen_png OUTDIR
#include <algorithm>
#include <array>
#include <filesystem>
#include <iostream>
#include <string_view>

#include "assets/screens.h"
#include "frontends/headless/dumps.h"
#include "platform/os/folder_machine.h"

namespace {

constexpr std::array<std::string_view, vesk::kBuiltinScreenCount> kFileNames = {
    "intro", "main_menu", "editorial_header", "feature_header", "about_header", "article_header",
    "articles_list", "tutors_list", "ansi_list", "fonts_menu", "music_menu"};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: screen_png OUTDIR\n";
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  for (int i = 0; i < vesk::kBuiltinScreenCount; ++i) {
    vesk::FolderMachine machine(dir);
    const auto image = vesk::ScreenImage(static_cast<vesk::BuiltinScreen>(i));
    std::ranges::copy(image, machine.TextBuffer().begin());
    const std::string error = vesk::WriteDump(machine, dir / (std::string(kFileNames[i]) + ".png"));
    if (!error.empty()) {
      std::cerr << error << "\n";
      return 1;
    }
  }
  return 0;
}
