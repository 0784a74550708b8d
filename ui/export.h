// The article export: the prompt for a file name, its box, and one writer for
// every kind (plain text, ANSI with colour sequences), each kind a row. State: none between uses but the
// growth of the field's ending characters; an output file is open only while a
// writer runs, and the article is read through the viewer's open data file.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/article_index.h"
#include "content/data_file.h"
#include "platform/cell.h"
#include "platform/machine.h"
#include "screen/text_layer.h"
#include "ui/edit_line.h"
#include "ui/export_file.h"
#include "ui/export_format.h"
#include "ui/progress_bar.h"

namespace vesk {

// What differs between the kinds of export: a new kind is a row in export.cpp,
// named here for the viewer's key that opens it.
struct ExportKindRow {
  std::string_view default_name;
  std::string (*start)(std::string_view title, std::string_view author, std::string_view web_address);
  // One row of the body; `pen` is the colours in force, which the ANSI rows carry on.
  std::string (*row)(std::span<const std::uint8_t> row, std::optional<Attribute>& pen);
  std::string_view end;
  bool shows_progress;  // a bar in the field's cells as the rows are written
  std::string_view saved_words;  // told to a reader who cannot see the screen, before the name
};

extern const ExportKindRow kTextExport;
extern const ExportKindRow kAnsiExport;
// Every kind, for the manual's list of the default names.
std::span<const ExportKindRow* const> ExportKinds();

// Where an export goes: a file in the current directory, or nowhere on a board,
// which writes nothing on its server (the prompt then says exports are off).
enum class ExportDestination { File, Off };

// The default file name: the current directory with its separator, then the
// name; the bare name when that would not fit the field's 80 characters or code
// page 437 cannot show the directory (std::nullopt).
std::string DefaultExportName(const std::optional<std::string>& current_directory, std::string_view file_name);

class Export {
 public:
  Export(Machine& machine, TextLayer& text, EditLine& edit, std::string web_address,
         ExportDestination destination = ExportDestination::File)
      : machine_(machine),
        text_(text),
        edit_(edit),
        web_address_(std::move(web_address)),
        destination_(destination) {}

  // Asks for a file name and writes the article to it; a failed export, or any
  // where exports are off, says so in the box and waits for a key. The viewer redraws its page afterwards.
  void ExportPrompt(const ExportKindRow& kind, DataFile& data, const ArticleRecord& record);
  void DrawExportBox(int column, int row);
  // The prompt's keys for the manual: its own, which end the field, then the field's.
  static std::vector<BoundKey> PromptKeys();
  // Writes the article's whole rows to the file as the kind has them.
  std::optional<ExportFailure> WriteExport(const ExportKindRow& kind, const std::string& file_name, DataFile& data,
                                           const ArticleRecord& record);

 private:
  ProgressBar ProgressInTheField();
  // The box again, one line in white, and a key to go on.
  void ShowMessage(const std::string& message);

  Machine& machine_;
  TextLayer& text_;
  EditLine& edit_;
  std::string web_address_;
  ExportDestination destination_;
};

}  // namespace vesk
