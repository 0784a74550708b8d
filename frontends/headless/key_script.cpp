/*
 * Turns a key script's text into tokens in one pass from left to right, cutting each piece off the
 * front of the view. Quoted texts are read up to their closing quote, everything else up to the
 * next blank, and then sorted by prefix, with a plain key as the last choice. The first bad token
 * ends the parse with a message and no tokens, so a caller never gets half a script.
 */
#include "frontends/headless/key_script.h"

#include <optional>

#include "platform/cp437.h"
#include "platform/pc_keys.h"
#include "platform/whole_number.h"

namespace vesk {
namespace {

constexpr std::string_view kPastePrefix = "paste:\"";

std::optional<int> ParseCount(std::string_view s, int max) {
  const auto value = ParseWholeNumber<int>(s);
  // Both ends are allowed: wait:0 passes, and so does a count equal to max.
  if (!value || *value < 0 || *value > max) return std::nullopt;
  return value;
}

// A key by name, or a single character (UTF-8) as typed.
std::optional<PcKey> ParseKey(std::string_view s) {
  if (auto named = KeyForName(s)) return named;
  std::string_view rest = s;
  const auto c = DecodeUtf8(rest);
  // Decoding takes one character off rest; anything left means the token was longer, such as a
  // misspelt name.
  if (!c || !rest.empty()) return std::nullopt;
  const auto b = UnicodeToCp437(*c);
  if (!b) return std::nullopt;
  return KeyForChar(*b);
}

// Reads a quoted text from the start of `in` (past its opening quote).
bool ParseQuoted(std::string_view& in, std::string& text) {
  while (!in.empty()) {
    char c = in.front();
    in.remove_prefix(1);
    if (c == '"') return true;
    // A backslash makes the next character literal, whatever it is: \" gives a quote and \n gives
    // the letter n.
    if (c == '\\' && !in.empty()) {
      c = in.front();
      in.remove_prefix(1);
    }
    text += c;
  }
  return false;
}

std::string Bad(std::string_view token, std::string_view why) {
  return "bad key script token '" + std::string(token) + "': " + std::string(why);
}

}  // namespace

KeyScript ParseKeyScript(std::string_view in) {
  KeyScript script;
  auto is_blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (true) {
    while (!in.empty() && is_blank(in.front())) in.remove_prefix(1);
    if (in.empty()) break;
    // Quoted forms are tested before the split at blanks, since their text may hold blanks itself.
    const bool paste = in.starts_with(kPastePrefix);
    if (paste || in.front() == '"') {
      in.remove_prefix(paste ? kPastePrefix.size() : 1);
      std::string text;
      if (!ParseQuoted(in, text)) return {{}, "bad key script: a quoted text is not closed"};
      if (paste) {
        script.tokens.push_back(ScriptPaste{std::move(text)});
      } else {
        for (char b : Utf8ToCp437(text)) script.tokens.push_back(ScriptKey{KeyForChar(static_cast<std::uint8_t>(b))});
      }
      // No blank is needed after the closing quote: "ab"Enter gives a, b and then Enter.
      continue;
    }
    std::size_t n = 0;
    while (n < in.size() && !is_blank(in[n])) ++n;
    const std::string_view token = in.substr(0, n);
    in.remove_prefix(n);

    if (token.starts_with("wait:")) {
      auto ms = ParseCount(token.substr(5), 3'600'000);
      if (!ms) return {{}, Bad(token, "expected wait:MILLISECONDS")};
      script.tokens.push_back(ScriptWait{*ms});
    } else if (token.starts_with("dump:")) {
      if (token.size() == 5) return {{}, Bad(token, "expected dump:PATH")};
      script.tokens.push_back(ScriptDump{std::string(token.substr(5))});
    } else if (token.starts_with("hold:")) {
      const std::string_view rest = token.substr(5);
      // The last colon splits key from count, so the colon key can be held too: hold:::5 leaves
      // "::5", which gives key ":" and 5 retraces.
      const std::size_t colon = rest.rfind(':');
      const auto retraces = colon == std::string_view::npos ? std::nullopt : ParseCount(rest.substr(colon + 1), 100'000);
      const auto key = colon == std::string_view::npos ? std::nullopt : ParseKey(rest.substr(0, colon));
      if (!key || !retraces || *retraces == 0) return {{}, Bad(token, "expected hold:KEY:RETRACES")};
      script.tokens.push_back(ScriptKey{*key, *retraces});
    } else if (token.starts_with("paste:")) {
      // Reached only when no quote follows the prefix.
      return {{}, Bad(token, "expected paste:\"TEXT\"")};
    } else if (auto key = ParseKey(token)) {
      script.tokens.push_back(ScriptKey{*key});
    } else {
      return {{}, Bad(token, "unknown key name")};
    }
  }
  return script;
}

}  // namespace vesk
