/*
 * Builds the export's header and text rows as byte strings, sending title, author and row
 * characters through WithoutEscape; the web address goes in as given.
 */
#include "ui/export_format.h"

#include "platform/ansi_art.h"

namespace vesk {
namespace {

// A header field with any ESC shown as its stand-in.
std::string Shown(std::string_view field) {
  std::string out;
  for (char c : field) out += static_cast<char>(WithoutEscape(static_cast<std::uint8_t>(c)));
  return out;
}

}  // namespace

std::string ExportHeader(std::string_view title, std::string_view author, std::string_view web_address) {
  std::string out = "VESK Magazine - issue x005\r\n";
  out += "Article: " + Shown(title) + "\r\n";
  out += "Author : " + Shown(author) + "\r\n";
  out += std::string(web_address) + "\r\n";
  out += std::string(61, '-') + "\r\n";
  out += "\r\n";
  return out;
}

std::string TextRow(std::span<const std::uint8_t> row) {
  std::string out;
  // Each cell is two bytes and only the first is kept, so 160 bytes give 80 characters.
  for (std::size_t i = 0; i + 1 < row.size(); i += 2) out += static_cast<char>(WithoutEscape(row[i]));
  return out + "\r\n";
}

}  // namespace vesk
