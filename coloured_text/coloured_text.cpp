#include "coloured_text/coloured_text.h"

#include "platform/ansi_art.h"
#include "platform/cp437.h"
#include "platform/types.h"

namespace vesk {
namespace {

// Two sequences, as ANSI readers of the magazine's time read them: the
// foreground with bold or its reset, then the background.
std::string ExportPen(Attribute a) {
  return std::string(kAnsiForeground[a.Foreground()]) + std::string(kAnsiBackground[a.BackgroundNibble()]);
}

// Bright foregrounds as 90 to 97 rather than bold, which some terminals draw in
// the same colour.
std::string ReadPen(Attribute a) {
  const int fg = (a.Bright() ? 90 : 30) + AnsiColour(a.Foreground());
  return "\x1b[0;" + std::to_string(fg) + ";4" + std::to_string(AnsiColour(a.Background())) +
         (a.Blinks() ? ";5m" : "m");
}

// The two colours as SGR's 30 to 37 and 40 to 47.
std::string Colours(Attribute a) {
  std::string colours = "3";
  colours += std::to_string(AnsiColour(a.Foreground()));
  colours += ";4";
  colours += std::to_string(AnsiColour(a.Background()));
  return colours;
}

// Each pen starts with a reset, so it never leans on the one before.
std::string DumpPen(Attribute a) {
  return "\x1b[0;" + Colours(a) + (a.Bright() ? ";1" : "") + (a.Blinks() ? ";5" : "") + "m";
}

std::string PackPen(Attribute a) {
  return std::string("\x1b[0;") + (a.Bright() ? "1;" : "") + (a.Blinks() ? "5;" : "") + Colours(a) + "m";
}

void WithEscapeStandIn(std::string& out, std::uint8_t ch) { out += static_cast<char>(WithoutEscape(ch)); }
void AnsiGlyphOrBlank(std::string& out, std::uint8_t ch) { out += static_cast<char>(StandsAsAnsiGlyph(ch) ? ch : ' '); }
void Utf8Glyph(std::string& out, std::uint8_t ch) { AppendUtf8(out, ch == 0 ? U' ' : Cp437ToUnicode(ch)); }

}  // namespace

// One row per output: pen, character, row end, the pen in force at a row's start.
const AttributeForm kExportColours{ExportPen, WithEscapeStandIn, "", Attribute(0x07)};
const AttributeForm kReadColours{ReadPen, Utf8Glyph, "\x1b[0m\n", std::nullopt};
const AttributeForm kDumpColours{DumpPen, AnsiGlyphOrBlank, "\x1b[0m\r\n", std::nullopt};
const AttributeForm kPreviewColours{PackPen, Utf8Glyph, "\x1b[0m\n", std::nullopt};
const AttributeForm kPackColours{PackPen, AnsiGlyphOrBlank, "", std::nullopt};

std::string ColouredCells(std::span<const std::uint8_t> cells, const AttributeForm& form,
                          std::optional<Attribute>& in_force) {
  std::string out;
  WriteRuns(
      out, cells.size() / kCellBytes, in_force, [&](std::size_t i) { return Attribute(cells[i * kCellBytes + 1]); },
      form.pen, [&](std::string& text, std::size_t i) { form.character(text, cells[i * kCellBytes]); });
  return out;
}

std::string ColouredRows(std::span<const std::uint8_t> cells, const AttributeForm& form) {
  std::string out;
  for (std::size_t at = 0; at + kRowBytes <= cells.size(); at += kRowBytes) {
    std::optional<Attribute> in_force = form.first_pen;
    out += ColouredCells(cells.subspan(at, kRowBytes), form, in_force);
    out += form.row_end;
  }
  return out;
}

}  // namespace vesk
