// The magazine's modules around one viewer, on the data file of a test's
// directory, driven by a key script.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "tests/ui/scripted_machine.h"
#include "ui/viewer.h"

namespace vesk::testing {

struct ViewerRun {
  static constexpr std::string_view kWebAddress = "https://vesk.example.org/";

  ViewerRun(const std::filesystem::path& dir, const std::string& keys,
            ExportDestination exports = ExportDestination::File)
      : scripted(keys, dir), export_prompt{machine, text, edit, std::string(kWebAddress), exports} {
    index.LoadArticleIndex();
  }
  // Article `n` in the text view's window (rows 6 to 22) or on the whole screen.
  void View(std::int16_t n, bool picture = false) {
    const std::int32_t rows = index.Record(n).Size() / kRowBytes;
    if (picture) {
      viewer.ViewArticle(n, 1, 25, rows, false, view_mode::kPicture);
    } else {
      viewer.ViewArticle(n, 6, 22, rows, false, view_mode::kText);
    }
  }
  const Snapshot& At(const std::string& name) { return scripted.snapshots.at(name); }

  ScriptedMachine scripted;
  Machine& machine = scripted.machine;
  TextLayer text{machine};
  Display display{machine};
  ArticleIndex index{machine, display};
  EditLine edit{text};
  Export export_prompt;
  Viewer viewer{machine, text, display, index, export_prompt};
};

}  // namespace vesk::testing
