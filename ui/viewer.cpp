#include "ui/viewer.h"

#include <algorithm>

namespace vesk {
namespace {

constexpr std::uint8_t kLowerE = 'e';

// The bar of each view: place, then the looks that replace the defaults. The text
// view's stands under the window, the picture view's over the window's last row.
constexpr ProgressBar kTextViewBar{
    .column = 38, .row = 23, .width = 33, .full_char = 0xDF, .empty_char = 0xDF, .full_attr = 7, .empty_attr = 8};
constexpr ProgressBar kPictureViewBar{
    .column = 1, .row = 25, .width = 79, .full_char = 0xB2, .empty_char = 0xB0, .full_attr = 1, .empty_attr = 1};

// The article row in the window's last row as a share of all rows; a short
// article (or one of no rows) counts 100.
std::uint8_t PercentShown(std::int32_t top, std::int32_t height, std::int32_t row_count) {
  return RoundedPercent(std::int64_t{top} + height - 1, row_count);
}

}  // namespace

void Viewer::ViewArticle(std::int16_t article_no, std::int32_t first_row, std::int32_t last_row,
                         std::int32_t row_count, bool with_fade_in, std::uint8_t view_mode) {
  // The sections ask for one of the two views; any other mode reads keys as the
  // text view does, so no value leaves the viewer without a way out.
  const bool picture = view_mode == view_mode::kPicture;
  {
    Viewing v(index_.Record(article_no), DataFile(machine_, "ViewArticle"), first_row, last_row, row_count);
    const ProgressBar& look = picture ? kPictureViewBar : kTextViewBar;
    InitProgressBar(text_, look.column, look.row, look.width, v.bar);
    v.bar = look;

    DrawArticlePage(v);
    display_.FlushKeyboard();
    if (with_fade_in) display_.FadeIn();
    while (!v.done) {
      if (picture) {
        PictureViewPass(v);
      } else {
        TextViewPass(v);
      }
    }
  }
  display_.FlushKeyboard();
}

void Viewer::DrawArticlePage(Viewing& v) {
  const std::int32_t shown = std::clamp(v.Rest(), 0, v.height);
  const std::int32_t blank = v.height - shown;
  auto screen = machine_.TextBuffer();
  if (shown > 0) {
    v.data.Seek(static_cast<std::int64_t>(v.record.Offset()) + static_cast<std::int64_t>(v.top - 1) * kRowBytes);
    v.data.Read(screen.subspan(static_cast<std::size_t>((v.first_row - 1) * kRowBytes),
                               static_cast<std::size_t>(shown * kRowBytes)));
  }
  // The rows below the article's end: character 0 in black on black.
  if (blank > 0) {
    std::fill_n(screen.begin() + (v.last_row - blank) * kRowBytes, blank * kRowBytes, std::uint8_t{0});
  }
  DrawProgressBar(text_, PercentShown(v.top, v.height, v.row_count), v.bar);
}

bool Viewer::Scroll(Viewing& v, std::uint8_t code) { return RunKeyBinding(kScrollKeys, code, *this, v); }

// Keys come as characters, waiting for each; the page is redrawn after every
// key that does not leave, also after the export prompt.
void Viewer::TextViewPass(Viewing& v) {
  const std::uint8_t key = text_.ReadKey();
  if (key == dos_key::kExtended) {
    Scroll(v, text_.ReadKey());
  } else if (key == dos_key::kEnter || key == dos_key::kEsc) {
    v.done = true;
  } else if (key == kLowerE) {
    export_.ExportPrompt(ExportKind::Text, v.data, v.record);
  }
  if (!v.done) DrawArticlePage(v);
}

// Port 60h keeps a key's make code while it is held, so its action repeats once
// a retrace; its break code (make + 80h) does nothing. The BIOS buffer, which
// fills meanwhile, is emptied on every pass.
void Viewer::PictureViewPass(Viewing& v) {
  const std::uint8_t scan = machine_.In(port::kKeyboardData);
  if (!HeldSincePrompt(v, scan) && !Scroll(v, scan)) {
    if (scan == make::kEsc) {
      v.done = true;
    } else if (scan == make::kE) {
      display_.FlushKeyboard();
      export_.ExportPrompt(ExportKind::Ansi, v.data, v.record);
      // The Esc that leaves the prompt is still down for a few retraces; it
      // must not leave the picture as well.
      v.prompt_key_down = true;
    }
  }
  if (!v.done) DrawArticlePage(v);
  display_.FlushKeyboard();
  display_.WaitRetrace();
}

// A make code with nothing new in the BIOS buffer (which every pass empties) is
// the key still held from the prompt; a break code or a fresh press ends that.
bool Viewer::HeldSincePrompt(Viewing& v, std::uint8_t scan) {
  if (v.prompt_key_down) v.prompt_key_down = scan < 0x80 && !text_.KeyPressed();
  return v.prompt_key_down;
}

void Viewer::RowUp(Viewing& v) {
  if (v.top > 1) --v.top;
}

void Viewer::RowDown(Viewing& v) {
  if (v.Rest() > v.height) ++v.top;
}

void Viewer::PageUp(Viewing& v) { v.top = std::max(v.top - v.height, 1); }

void Viewer::PageDown(Viewing& v) {
  if (v.height < v.row_count) v.top = std::min(v.top + v.height, v.row_count - v.height + 1);
}

}  // namespace vesk
