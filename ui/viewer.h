// The article viewer: one body of the data file in a window of whole screen
// rows, scrolled by row and by page, with a progress bar and the export keys.
// State of one viewing (the top row, the open data file, the bar) lives only
// while ViewArticle runs; the body is never held: every redraw reads the rows in
// view from the file straight into the screen buffer.
#pragma once

#include <cstdint>

#include "content/article_index.h"
#include "content/data_file.h"
#include "platform/machine.h"
#include "platform/pc_keys.h"
#include "screen/display.h"
#include "screen/text_layer.h"
#include "ui/export.h"
#include "ui/key_bindings.h"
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

 private:
  struct Viewing {
    Viewing(const ArticleRecord& r, DataFile d, std::int32_t first, std::int32_t last, std::int32_t rows)
        : record(r), data(std::move(d)), first_row(first), last_row(last), row_count(rows), height(last - first + 1) {}
    const ArticleRecord& record;
    DataFile data;
    std::int32_t first_row, last_row, row_count;
    std::int32_t height;  // H, the window's rows
    std::int32_t top = 1;  // the article row in the window's first row, from 1
    bool done = false;
    // The key that ended the export prompt may still be down: until it is let go
    // or a key is pressed anew, a make code in port 60h is that key's.
    bool prompt_key_down = false;
    ProgressBar bar;
    std::int32_t Rest() const { return row_count - top + 1; }
  };
  void DrawArticlePage(Viewing& v);
  void TextViewPass(Viewing& v);
  void PictureViewPass(Viewing& v);
  // Acts on a key of kScrollKeys; false when `code` is none of them.
  bool Scroll(Viewing& v, std::uint8_t code);
  bool HeldSincePrompt(Viewing& v, std::uint8_t scan);

  void RowUp(Viewing& v);
  void RowDown(Viewing& v);
  void PageUp(Viewing& v);
  void PageDown(Viewing& v);

 public:
  // Bound by the extended key's second code, which is its scan code.
  static constexpr KeyBinding<Viewer, Viewing> kScrollKeys[] = {
      {dos_key::kUp, &Viewer::RowUp},
      {dos_key::kDown, &Viewer::RowDown},
      {dos_key::kPgUp, &Viewer::PageUp},
      {dos_key::kPgDn, &Viewer::PageDown},
  };

 private:
  Machine& machine_;
  TextLayer& text_;
  Display& display_;
  const ArticleIndex& index_;
  Export& export_;
};

}  // namespace vesk
