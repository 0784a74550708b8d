// The bytes of the exported files: the header both files open with, the text
// file's rows, and the ANSI file's cells with their colour sequences. Pure
// functions and constant tables; the one state is the caller's AnsiColours.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vesk {

// The foreground sequences for the attribute's low nibble: 0 to 7 reset first
// (which also resets bold and the background), 8 to 15 set bold.
inline constexpr std::array<std::string_view, 16> kAnsiForeground = {
    "\x1b[0;30m", "\x1b[0;34m", "\x1b[0;32m", "\x1b[0;36m", "\x1b[0;31m", "\x1b[0;35m", "\x1b[0;33m", "\x1b[0;37m",
    "\x1b[1;30m", "\x1b[1;34m", "\x1b[1;32m", "\x1b[1;36m", "\x1b[1;31m", "\x1b[1;35m", "\x1b[1;33m", "\x1b[1;37m",
};
// The background sequences for the high nibble; with the blink bit set nothing
// is written, so blinking is never exported.
inline constexpr std::array<std::string_view, 16> kAnsiBackground = {
    "\x1b[40m", "\x1b[44m", "\x1b[42m", "\x1b[46m", "\x1b[41m", "\x1b[45m", "\x1b[43m", "\x1b[47m",
    "", "", "", "", "", "", "", "",
};
constexpr std::string_view AnsiForeground(std::uint8_t f) { return kAnsiForeground[f & 0x0F]; }
constexpr std::string_view AnsiBackground(std::uint8_t b) { return kAnsiBackground[b & 0x0F]; }

// The six lines that open both files, each ended by CR LF. Here and in the rows
// and cells below, a character ESC is written as its stand-in (platform/ansi_art.h).
std::string ExportHeader(std::string_view title, std::string_view author, std::string_view web_address);
// One row of the text file: its 80 character bytes, then CR LF.
std::string TextRow(std::span<const std::uint8_t> row);

// The colours an ANSI file has set so far; a file starts at grey on black.
struct AnsiColours {
  std::uint8_t foreground = 7;
  std::uint8_t background = 0;
};
// The cells as ANSI bytes: colour sequences before each cell whose colours
// differ from the current ones, then its character.
std::string AnsiCells(std::span<const std::uint8_t> cells, AnsiColours& current);

}  // namespace vesk
