// The article viewer: one body of the data file in a window of whole screen
// rows, scrolled by row and by page, with a progress bar and the export keys.
// State of one viewing (the top row, the open data file, the bar) lives only
// while ViewArticle runs; the body is never held: every redraw reads the rows in
// view from the file straight into the screen buffer.
#pragma once

#include <cstdint>
#include <vector>

#include "content/article_index.h"
#include "content/data_file.h"
#include "platform/machine.h"
#include "screen/display.h"
#include "screen/text_layer.h"
#include "ui/export.h"
#include "platform/key_bindings.h"
#include "ui/progress_bar.h"

namespace vesk {

namespace view_mode {
inline constexpr std::uint8_t kText = 1;     // keys read as characters, one at a time
inline constexpr std::uint8_t kPicture = 2;  // port 60h sampled once a retrace
}  // namespace view_mode

class Viewer {
 public:
  Viewer(Machine& machine, TextLayer& text, Display& display, const ArticleIndex& index, Export& export_prompt)
      : machine_(machine), text_(text), display_(display), index_(index), export_(export_prompt) {}

  // Returns when the reader leaves; the screen keeps the last page and bar.
  void ViewArticle(std::int16_t article_no, std::int32_t first_row, std::int32_t last_row, std::int32_t row_count,
                   bool with_fade_in, std::uint8_t view_mode);

  // The keys of each view as the manual lists them: the scroll keys, then the view's own.
  static std::vector<BoundKey> TextViewKeys();
  static std::vector<BoundKey> PictureViewKeys();

 private:
  struct Viewing;  // one viewing's state (viewer.cpp)
  using Binding = KeyBinding<Viewer, Viewing>;
  // The scroll keys are bound by the extended key's second code, which is the
  // grey key's make code, so both views read them from one table; then each
  // view's own keys: characters in the text view, make codes in the picture view.
  static const Binding kScrollKeys[];
  static const Binding kTextViewKeys[];
  static const Binding kPictureViewKeys[];

  void DrawArticlePage(Viewing& v);
  void SayArticlePage(const Viewing& v);
  void TextViewPass(Viewing& v);
  void PictureViewPass(Viewing& v);
  bool HeldSincePrompt(Viewing& v, std::uint8_t scan);

  Machine& machine_;
  TextLayer& text_;
  Display& display_;
  const ArticleIndex& index_;
  Export& export_;
};

}  // namespace vesk
