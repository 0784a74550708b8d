/*
 * Makes the credit line from three texts of a module. ModuleCredits cleans title and artist with
 * Tidy and turns to AuthorInLines only when the artist comes out empty; that one cleans the
 * message line by line and takes the first that starts with a known lead.
 */
#include "sound/module_credits.h"

#include <array>
#include <cctype>

namespace vesk {
namespace {

// Lower case, since StartsWithFolded folds only the text; the closing blank keeps "byte" from
// matching.
constexpr std::array<std::string_view, 2> kAuthorLeads{"composed by ", "by "};

// UTF-8 kept whole; C0 controls, DEL and the C1 controls (C2 80 to C2 9F)
// become blanks, which then run together with the others.
std::string Tidy(std::string_view text) {
  std::string out;
  bool blank_due = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // C2 85 is dropped as a pair, while C2 A9 passes through whole.
    const bool c1 = byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0;
    if (byte <= 0x20 || byte == 0x7F || c1) {
      i += c1 ? 1 : 0;
      // Written only when another character follows, so the ends come out trimmed: "  a   b "
      // gives "a b".
      blank_due = !out.empty();
      continue;
    }
    if (blank_due) out += ' ';
    blank_due = false;
    out += static_cast<char>(byte);
  }
  return out;
}

bool StartsWithFolded(std::string_view text, std::string_view lead) {
  if (text.size() < lead.size()) return false;
  for (std::size_t i = 0; i < lead.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != lead[i]) return false;
  }
  return true;
}

std::string AuthorInLines(std::string_view message) {
  while (!message.empty()) {
    const std::size_t end = message.find('\n');
    const std::string line = Tidy(message.substr(0, end));
    for (const std::string_view lead : kAuthorLeads) {
      // "Composed by Tick" gives "Tick", in its own case.
      if (StartsWithFolded(line, lead) && line.size() > lead.size()) return line.substr(lead.size());
    }
    message = end == std::string_view::npos ? std::string_view() : message.substr(end + 1);
  }
  return {};
}

}  // namespace

std::string ModuleCredits(std::string_view title, std::string_view artist, std::string_view message) {
  std::string credits = Tidy(title);
  if (credits.empty()) return credits;
  std::string author = Tidy(artist);
  if (author.empty()) author = AuthorInLines(message);
  if (!author.empty()) credits += " by " + author;
  return credits;
}

}  // namespace vesk
