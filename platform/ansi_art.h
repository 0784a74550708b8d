// Text-mode cells written as ANSI art: the colour numbers of the SGR sequences
// and the bytes that can stand in such a file as glyphs. The forms of
// coloured_text/, vesk-pack's importer and the checks of the exports share these.
#pragma once

#include <array>
#include <cstdint>

namespace vesk {

// The VGA numbers its colours blue, green, red (1, 2, 4); ANSI's SGR red, green,
// blue (1, 2, 4). The mapping swaps 1 and 4, 3 and 6, so it is its own inverse:
// the same table takes a VGA colour to ANSI's number and ANSI's back to the VGA's.
inline constexpr std::array<std::uint8_t, 8> kVgaAnsiColour = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr std::uint8_t AnsiColour(int vga_colour) { return kVgaAnsiColour[vga_colour & 7]; }
constexpr std::uint8_t VgaColour(int ansi_colour) { return kVgaAnsiColour[ansi_colour & 7]; }

// Whether a character byte can be written into an ANSI file as itself. The bytes
// that steer an ANSI reader (TAB, LF, CR, SUB ends the art before its SAUCE, ESC)
// cannot, and neither can NUL: readers and terminals drop it instead of drawing
// glyph 0, which would pull the rest of the row one cell left. All of them are
// written as blanks, which glyph 0 is in the VGA's own character set too.
constexpr bool StandsAsAnsiGlyph(std::uint8_t c) {
  return c != 0 && c != '\t' && c != '\n' && c != '\r' && c != 0x1A && c != 0x1B;
}

// ESC (1Bh) is drawn on a VGA as a left arrow, but in a file it starts a control
// sequence in whatever shows the file (an OSC 52 clipboard write, a retitled
// window). A file the program writes holds ESC only in sequences of its own; a
// character ESC is written as the left-pointing triangle (11h), the nearest
// glyph that steers nothing. Every other byte, the card suits, arrows and
// triangles below 20h included, is real text and art and stays as it is.
inline constexpr std::uint8_t kEscape = 0x1B;
inline constexpr std::uint8_t kEscapeStandIn = 0x11;
constexpr std::uint8_t WithoutEscape(std::uint8_t c) { return c == kEscape ? kEscapeStandIn : c; }

}  // namespace vesk
