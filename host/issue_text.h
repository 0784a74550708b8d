// The issue's words outside the screen, for a pager, a search or a screen reader:
// `vesk --list` (the index) and `vesk --read=N` (one article as UTF-8 text, or with
// its colours as ANSI for `less -R`). They read the data file through the
// machine's DOS files as the reader does, with the same lookup and the same index
// (at most 256 records), and need no frontend. Articles are numbered from 1 in
// index order. Stateless.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "content/article_index.h"
#include "platform/machine.h"
#include "platform/types.h"

namespace vesk {

// One line for each record: "number  sections  title  author", the columns
// aligned, the sections those of the main menu that show the record ("-" for
// none: a single-article section shows only the first of its kind).
std::string IssueListing(const ArticleIndex& index);

enum class TextForm { Plain, Ansi };

// One row of an article body (80 cells), ended by "\n". Plain: the characters as
// Unicode, trailing blanks dropped. Ansi: every cell, SGR colours where they
// change (16 colours, blink as SGR 5), a reset before the line break; nothing
// that moves the cursor.
std::string RowText(std::span<const std::uint8_t, kRowBytes> row, TextForm form);

// Writes the record's body row by row as the viewer reads it (Size div 160 rows
// from Offset); a failed open, seek or read ends the program with its run-time error.
void WriteArticle(Machine& machine, const ArticleRecord& record, TextForm form, std::ostream& out);

// The record number (from 0) of the article that `typed` names (from 1); none
// when it names no article, with `error` saying so for the host's `option`.
std::optional<std::int16_t> RecordNamed(std::string_view option, const std::string& typed, const ArticleIndex& index,
                                        std::string& error);

// The record --open=N names in the issue the machine's files find; none with
// `error` set when N names no article of it. A data file that cannot be read
// leaves `error` empty: the run itself says what is wrong with it.
std::optional<std::int16_t> ArticleToOpen(Machine& machine, const std::string& typed, std::string& error);

// What --list or --read asks for.
struct TextRequest {
  bool list = false;
  std::string read;  // the article's number as typed
  TextForm form = TextForm::Plain;
};

// Loads the index from the machine's files and prints what `request` asks for
// on `out`; a bad number or a run-time error is one line on `err`. Returns the
// exit code: 0, 1 for a bad number, a run-time error's number as the reader
// ends with it.
int PrintIssueText(Machine& machine, const TextRequest& request, std::ostream& out, std::ostream& err);

}  // namespace vesk
