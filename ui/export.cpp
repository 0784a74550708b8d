#include "ui/export.h"

#include "coloured_text/coloured_text.h"
#include "platform/cp437.h"
#include "platform/pc_keys.h"
#include "screen/text_helpers.h"

namespace vesk {
namespace {

// The prompt's frame as pipe strings, 55 cells a row; the interiors are blank,
// so drawing it again wipes the prompt's texts and the field.
constexpr std::array<std::string_view, 5> kExportBoxLines = {
    "|16|15▄█▀▀|07▀|15▀|07▀▓▀▀▀▀|08▀|07▀|08▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀|07▀|08▀▀▀▀ ▀▀▀▒▒▀▀▀▀▀█▄|07",
    "▓|07                                                     █|07",
    "|00|08█                                                  |07   |15▀|07|16",
    "|08█                                                     |15█|07",
    "|08▀█▄▄▄▄ ▄▓▓▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄|07▄|08▄▄|07▄|08▄|07▄▄|00░|15▄▄|15▄▄|07▄|15▄▄░|15▀|07",
};

// The keys that end the field in the prompt; the field ends on Enter of its own
// and the others are added as its ending characters at each opening.
constexpr BoundKey kPromptKeys[] = {
    {dos_key::kEnter,
     {"Enter", "Write the file under the name in the field (an empty name writes nothing).\n"
               "The file appears only when it is complete; when it cannot be written, the box\n"
               "says why and waits for a key."}},
    {dos_key::kEsc, {"Esc", "Cancel."}},
};

constexpr int kBoxColumn = 12, kBoxRow = 8;
constexpr int kFieldColumn = 14, kFieldRow = 10, kFieldWidth = 51, kFieldMaxLength = 254;
// The box's line above the field (the prompt, or what failed) and its hint below.
constexpr int kMessageRow = 9, kHintColumn = 27, kHintRow = 11;
constexpr std::string_view kPrompt = "Enter filename:";
constexpr std::string_view kAbortHint = "...press esc to abort...";
constexpr std::string_view kGoOnHint = "...press a key to go on...";
constexpr std::string_view kExportsOff = "Exports are off on this board.";

// The box's words: its message, the field and the hint, as they stand in it.
ScreenWords PromptWords(std::string_view message, std::string_view field, std::string_view hint) {
  return {.heading = "export", .lines = {std::string(message), std::string(field), std::string(hint)}};
}

}  // namespace

constexpr ExportKindRow kTextExport{"article.txt", ExportHeader,
                                    [](std::span<const std::uint8_t> row, std::optional<Attribute>&) {
                                      return TextRow(row);
                                    },
                                    "", true, "saved as text: "};
constexpr ExportKindRow kAnsiExport{"article.ans", ExportHeader,
                                    [](std::span<const std::uint8_t> row, std::optional<Attribute>& pen) {
                                      return ColouredCells(row, kExportColours, pen);
                                    },
                                    "", false, "saved as ANSI: "};
constexpr const ExportKindRow* kExportKinds[] = {&kTextExport, &kAnsiExport};

std::span<const ExportKindRow* const> ExportKinds() { return kExportKinds; }

std::string DefaultExportName(const std::optional<std::string>& current_directory, std::string_view file_name) {
  if (!current_directory) return std::string(file_name);
  const std::string full = AddBackslash(*current_directory) + std::string(file_name);
  return full.size() <= EditLine::kMaxLength ? full : std::string(file_name);
}

std::vector<BoundKey> Export::PromptKeys() { return KeysOf(kPromptKeys, EditLine::Keys()); }

void Export::DrawExportBox(int column, int row) {
  for (const std::string_view line : kExportBoxLines) text_.WritePipeAt(column, row++, Utf8ToCp437(line));
}

void Export::ExportPrompt(const ExportKindRow& kind, DataFile& data, const ArticleRecord& record) {
  if (destination_ == ExportDestination::Off) {
    ShowMessage(std::string(kExportsOff));
    return;
  }
  DrawExportBox(kBoxColumn, kBoxRow);
  text_.WriteAt(kFieldColumn, kMessageRow, kPrompt, 7);
  text_.WriteAt(kHintColumn, kHintRow, kAbortHint, 8);
  const std::string name = DefaultExportName(machine_.Files().CurrentDirectory(), kind.default_name);
  for (const BoundKey& key : kPromptKeys) {
    if (key.code != dos_key::kEnter) edit_.AddExitChar(static_cast<char>(key.code));
  }
  const std::string file_name =
      edit_.Edit(kFieldColumn, kFieldRow, kFieldWidth, kFieldMaxLength, EditMode::AnyCharacter, name,
                 [this](const std::string& field) { text_.Say(PromptWords(kPrompt, field, kAbortHint)); });
  if (edit_.LastKey() != dos_key::kEnter || file_name.empty()) return;
  if (const auto failure = WriteExport(kind, file_name, data, record)) {
    ShowMessage(DescribeFailure(*failure));
  } else {
    text_.Note(std::string(kind.saved_words) + file_name);
  }
}

void Export::ShowMessage(const std::string& message) {
  DrawExportBox(kBoxColumn, kBoxRow);
  text_.WriteAt(kFieldColumn, kMessageRow, message, 15);
  text_.WriteAt(kHintColumn, kHintRow, kGoOnHint, 8);
  text_.Say(PromptWords(message, "", kGoOnHint));
  if (text_.ReadKey() == 0) text_.ReadKey();
}

std::optional<ExportFailure> Export::WriteExport(const ExportKindRow& how, const std::string& file_name, DataFile& data,
                                                 const ArticleRecord& record) {
  ExportFile out(machine_.Files(), file_name);
  if (out.Failed()) return out.Commit();
  const std::int64_t offset = record.Offset();
  const std::int64_t rows = record.Size() / kRowBytes;
  // The whole rows the viewer shows; bytes after them are not the body's.
  const std::int64_t end = offset + rows * kRowBytes;
  data.Seek(offset);
  out.Write(how.start(record.Title(), record.Author(), web_address_));
  std::optional<ProgressBar> bar;
  if (how.shows_progress) bar = ProgressInTheField();
  std::optional<Attribute> pen = kExportColours.first_pen;  // what an ANSI row carries to the next
  std::array<std::uint8_t, kRowBytes> row{};
  for (std::int64_t r = 1; r <= rows && !out.Failed(); ++r) {
    data.Read(row);
    out.Write(how.row(row, pen));
    // How far into the data file, as the share of the body's end: above 0 for
    // any body after the file's start, 100 with the last row.
    if (bar) DrawProgressBar(text_, static_cast<std::uint8_t>((offset + r * kRowBytes) * 100 / end), *bar);
  }
  out.Write(how.end);
  return out.Commit();
}

// The bar the text export fills in the field's cells, over the box drawn anew.
ProgressBar Export::ProgressInTheField() {
  ProgressBar bar;
  InitProgressBar(text_, kFieldColumn, kFieldRow, kFieldWidth - 1, bar);
  bar.full_char = 0xB1;
  bar.empty_char = 0xB0;
  bar.full_attr = 15;
  DrawExportBox(kBoxColumn, kBoxRow);
  return bar;
}

}  // namespace vesk
