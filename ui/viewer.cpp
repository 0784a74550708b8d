#include "ui/viewer.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/cell.h"
#include "platform/pc_keys.h"

namespace vesk {

struct Viewer::Viewing {
  Viewing(const ArticleRecord& r, DataFile d, std::int32_t first, std::int32_t last, std::int32_t rows)
      : record(r), data(std::move(d)), first_row(first), last_row(last), row_count(rows), height(last - first + 1) {}
  const ArticleRecord& record;
  DataFile data;
  std::int32_t first_row, last_row, row_count;
  std::int32_t height;   // H, the window's rows
  std::int32_t top = 1;  // the article row in the window's first row, from 1
  bool done = false;
  // The key that ended the export prompt may still be down: until it is let go
  // or a key is pressed anew, a make code in port 60h is that key's.
  bool prompt_key_down = false;
  ProgressBar bar;
  std::int32_t Rest() const { return row_count - top + 1; }
};

namespace {

// Keys that stand together with the same words share one item of the manual.
constexpr std::string_view kByOneRow = "Scroll by one row.";
constexpr std::string_view kByAWindow = "Scroll by a window: 17 rows of an article, a screen of a picture.";
constexpr std::string_view kCloseTheArticle = "Close the article.";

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
  SayArticlePage(v);
}

// The window's rows as the page's words, where the reader is as the bar has
// it; a picture's blocks are no words, so only its own text is said.
void Viewer::SayArticlePage(const Viewing& v) {
  const std::string by = v.record.Title() + ", by " + v.record.Author();
  ScreenWords words{.shown = by + ", " + v.record.Category(), .heading = by, .first_line = v.top};
  const std::int32_t shown = std::clamp(v.Rest(), 0, v.height);
  const auto screen = machine_.Screen();
  for (std::int32_t r = 0; r < shown; ++r) {
    std::string line;
    for (int c = 0; c < kColumns; ++c) line += static_cast<char>(screen[CellOffset(c, v.first_row - 1 + r)]);
    words.lines.push_back(std::move(line));
  }
  const std::int32_t last = std::min(v.top + v.height - 1, v.row_count);
  words.place = "line " + std::to_string(last) + " of " + std::to_string(v.row_count) + ", " +
                std::to_string(PercentShown(v.top, v.height, v.row_count)) + " percent";
  text_.Say(std::move(words));
}

constexpr Viewer::Binding Viewer::kScrollKeys[] = {
    {dos_key::kUp, {"Up", kByOneRow},
     [](Viewer&, Viewing& v) {
       if (v.top > 1) --v.top;
     }},
    {dos_key::kDown, {"Down", kByOneRow},
     [](Viewer&, Viewing& v) {
       if (v.Rest() > v.height) ++v.top;
     }},
    {dos_key::kPgUp, {"PgUp", kByAWindow},
     [](Viewer&, Viewing& v) { v.top = std::max(v.top - v.height, 1); }},
    {dos_key::kPgDn, {"PgDn", kByAWindow},
     [](Viewer&, Viewing& v) {
       if (v.height < v.row_count) v.top = std::min(v.top + v.height, v.row_count - v.height + 1);
     }},
};

constexpr Viewer::Binding Viewer::kTextViewKeys[] = {
    {dos_key::kEnter, {"Enter", kCloseTheArticle}, [](Viewer&, Viewing& v) { v.done = true; }},
    {dos_key::kEsc, {"Esc", kCloseTheArticle}, [](Viewer&, Viewing& v) { v.done = true; }},
    {'e',
     {"e", "(lower case) Save the article as a text file: the export prompt opens with the name article.txt "
           "in the current directory."},
     [](Viewer& viewer, Viewing& v) { viewer.export_.ExportPrompt(kTextExport, v.data, v.record); }},
};

constexpr Viewer::Binding Viewer::kPictureViewKeys[] = {
    {make::kEsc, {"Esc", "Close the picture."}, [](Viewer&, Viewing& v) { v.done = true; }},
    {make::kE, {"E", "(either case) Save the picture as an ANSI file: the export prompt opens with the name article.ans."},
     [](Viewer& viewer, Viewing& v) {
       viewer.display_.FlushKeyboard();
       viewer.export_.ExportPrompt(kAnsiExport, v.data, v.record);
       // The Esc that leaves the prompt is still down for a few retraces; it
       // must not leave the picture as well.
       v.prompt_key_down = true;
     }},
};

std::vector<BoundKey> Viewer::TextViewKeys() { return KeysOf(kScrollKeys, kTextViewKeys); }
std::vector<BoundKey> Viewer::PictureViewKeys() { return KeysOf(kScrollKeys, kPictureViewKeys); }

// Keys come as characters, waiting for each; the page is redrawn after every
// key that does not leave, also after the export prompt.
void Viewer::TextViewPass(Viewing& v) {
  const std::uint8_t key = text_.ReadKey();
  if (key == dos_key::kExtended) {
    RunKeyBinding(kScrollKeys, text_.ReadKey(), *this, v);
  } else {
    RunKeyBinding(kTextViewKeys, key, *this, v);
  }
  if (!v.done) DrawArticlePage(v);
}

// Port 60h keeps a key's make code while it is held, so its action repeats once
// a retrace; its break code (make + 80h) does nothing. The BIOS buffer, which
// fills meanwhile, is emptied on every pass.
void Viewer::PictureViewPass(Viewing& v) {
  const std::uint8_t scan = machine_.In(port::kKeyboardData);
  if (!HeldSincePrompt(v, scan) && !RunKeyBinding(kScrollKeys, scan, *this, v)) {
    RunKeyBinding(kPictureViewKeys, scan, *this, v);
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

}  // namespace vesk
