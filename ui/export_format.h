// The bytes of the exported files: the header both files open with and the text
// file's rows (the ANSI file's cells are coloured_text's kExportColours).
// Pure functions.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vesk {

// The six lines that open both files, each ended by CR LF. Here and in the rows
// below, a character ESC is written as its stand-in (platform/ansi_art.h).
std::string ExportHeader(std::string_view title, std::string_view author, std::string_view web_address);
// One row of the text file: its 80 character bytes, then CR LF.
std::string TextRow(std::span<const std::uint8_t> row);

}  // namespace vesk
