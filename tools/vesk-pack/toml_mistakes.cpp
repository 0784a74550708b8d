#include "tools/vesk-pack/toml_mistakes.h"

#include <algorithm>
#include <array>

namespace vesk::pack {
namespace {

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::string_view LineOf(std::string_view text, std::int64_t line) {
  for (std::int64_t n = 1; n < line; ++n) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return {};
    text.remove_prefix(end + 1);
  }
  return text.substr(0, text.find('\n'));
}

// The quotes a word processor or a phone puts in, in UTF-8.
constexpr std::array<std::string_view, 6> kCurlyQuotes = {"\u201C", "\u201D", "\u201E", "\u2018", "\u2019", "\u00AB"};

bool StartsCurly(std::string_view value) {
  return std::ranges::any_of(kCurlyQuotes, [&](std::string_view q) { return value.starts_with(q); });
}

// Whether the string that opens `value` with `quote` is closed on its line.
bool Closed(std::string_view value, char quote) {
  for (std::size_t i = 1; i < value.size(); ++i) {
    if (quote == '"' && value[i] == '\\') ++i;
    else if (value[i] == quote) return true;
  }
  return false;
}

// The value as it would be written right: its words between straight quotes
// (a quote inside it is lost; the fix shows the form, the editor the words).
std::string Mended(std::string_view key, std::string_view value) {
  std::string words;
  for (std::string_view rest = value; !rest.empty();) {
    const auto q = std::ranges::find_if(kCurlyQuotes, [&](std::string_view c) { return rest.starts_with(c); });
    if (q != kCurlyQuotes.end()) {
      rest.remove_prefix(q->size());
    } else {
      if (rest.front() != '"' && rest.front() != '\'') words += rest.front();
      rest.remove_prefix(1);
    }
  }
  return std::string(key) + " = \"" + std::string(Trimmed(words)) + "\"";
}

// The first line that opens one of the manifest's tables in single brackets.
std::optional<TomlMistake> SingleBrackets(std::string_view text) {
  std::int64_t number = 1;
  for (std::size_t start = 0; start < text.size(); ++number) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = Trimmed(text.substr(start, end - start));
    start = end + 1;
    for (const std::string_view name : {"article", "font"}) {
      if (line.starts_with("[") && line.substr(1).starts_with(name) && line.substr(1 + name.size()).starts_with("]")) {
        return TomlMistake{number, SingleBracketsWords(name)};
      }
    }
  }
  return std::nullopt;
}

// What is wrong with the value on line `line`, and how to write it.
std::optional<std::string> ValueMistake(std::string_view text, std::int64_t line) {
  const std::string_view at = LineOf(text, line);
  const std::size_t equals = at.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  const std::string_view key = Trimmed(at.substr(0, equals));
  const std::string_view value = Trimmed(at.substr(equals + 1));
  if (key.empty() || value.empty()) return std::nullopt;
  const std::string named = "the value of " + std::string(key);
  if (StartsCurly(value)) {
    return named + " is in curly quotes, which TOML does not take: write straight ones, " + Mended(key, value);
  }
  if ((value.front() == '"' || value.front() == '\'') && !Closed(value, value.front())) {
    return named + " has no closing quote on its line: end it with " + std::string(1, value.front()) + ", " +
           Mended(key, value);
  }
  const bool letter = (value.front() >= 'A' && value.front() <= 'Z') || (value.front() >= 'a' && value.front() <= 'z');
  if (letter && value != "true" && value != "false") {
    if (key == "attribute") return "attribute is a number from 0 to 255, written without quotes: attribute = 7";
    return named + " has no quotes: text is written between straight quotes, " + Mended(key, value);
  }
  return std::nullopt;
}

}  // namespace

std::string SingleBracketsWords(std::string_view name) {
  const std::string n(name);
  return "[" + n + "] in single brackets is one table; each entry is written [[" + n + "]], in double brackets";
}

std::optional<TomlMistake> TomlMistakeAt(std::string_view text, std::int64_t line) {
  if (auto single = SingleBrackets(text)) return single;
  if (auto words = ValueMistake(text, line)) return TomlMistake{line, *words};
  return std::nullopt;
}

}  // namespace vesk::pack
