// ANSI art: code page 437 with the escape sequences that scene art uses, read
// onto an 80-column canvas and written back from rows of cells. The SAUCE record
// at the end (after the end-of-file byte 1Ah) carries title, author and flags.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cell.h"
#include "platform/types.h"

namespace vesk::pack {

struct Sauce {
  std::string title, author, group;  // code page 437, trailing blanks cut
  bool ice_colour = false;           // bit 7 as bright background instead of blink
  int columns = 0;                   // the width the artist drew at; 0 when not said
  int rows = 0;                      // the height it says; 0 when not said
};

struct AnsiPicture {
  std::vector<std::uint8_t> cells;  // rows of 160 bytes, as tall as the picture
  std::optional<Sauce> sauce;
  int laid_out_columns = kColumns;  // a SAUCE width other than 80: its first 80 columns are the cells
  // A SAUCE height other than the rows laid out, with the likely reason.
  std::vector<std::string> warnings;
};

std::optional<Sauce> ReadSauce(std::span<const std::uint8_t> bytes);

// Canvas rules, as ANSI.SYS draws on a VGA: the cursor wraps to the next row
// after column 80 (so a full row and then CR LF leave a blank row); a CR moves
// nothing (its LF ends the line; a lone CR stands mid-row in real art); TAB goes
// to the next multiple of 8, wrapping the same way; an ESC not followed by `[`
// is dropped; cells never written are blanks in light grey; the picture ends
// with the last row written. PabloDraw's 24-bit colours (ESC[0;R;G;Bt for the
// background, ESC[1;R;G;Bt for the foreground) and SGR's 256-colour and 24-bit
// forms (ansi_pen.h) take the nearest text colour.
// A picture whose SAUCE gives another width is laid out at that width and
// cropped to its first 80 columns. A picture saved as UTF-8 (its box and block
// characters as several bytes each) is refused: ANSI art is one byte a character.
AnsiPicture ImportAnsi(std::span<const std::uint8_t> bytes, const std::filesystem::path& file);

// One SGR sequence per change of attribute (coloured_text's kPackColours), a CR LF after each row shorter than
// 80 columns (a full row wraps by itself), then 1Ah and a SAUCE record. The five
// bytes that steer the cursor (TAB, LF, CR, 1Ah, ESC) cannot stand as glyphs and
// are written as blanks. Bytes after the last whole row are left out.
std::vector<std::uint8_t> ExportAnsi(std::span<const std::uint8_t> cells, std::string_view title,
                                     std::string_view author);

}  // namespace vesk::pack
