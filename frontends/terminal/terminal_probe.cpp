/*
 * Sends the terminal one string of queries and folds what comes back into a ProbeAnswers. Each
 * read passes through a KeyDecoder, and TakeAnswer sets flags from the decoded replies. On a
 * timeout or a hang-up the flags set so far are returned with finished still false.
 */
#include "frontends/terminal/terminal_probe.h"

#include <array>
#include <chrono>

namespace vesk {
namespace {

// The id of the graphics query's image, which the terminal names in its answer.
constexpr std::string_view kQueryImage = "Gi=31";

// Compares whole fields between semicolons, so 14 or 64 does not count as 4: "62;4;22" fails on
// "62", drops three characters, then matches.
bool ListsSixel(std::string_view attributes) {
  while (!attributes.empty()) {
    const std::size_t end = attributes.find(';');
    if (attributes.substr(0, end) == "4") return true;
    if (end == std::string_view::npos) break;
    attributes.remove_prefix(end + 1);
  }
  return false;
}

}  // namespace

std::string QuestionBytes(const ProbeQuestions& questions) {
  std::string bytes;
  if (questions.palette) bytes += "\x1b]4;0;rgb:00/00/00\x1b\\\x1b]4;0;?\x1b\\";
  // A 1x1 RGB image sent directly, only asked about: nothing is stored or shown.
  if (questions.kitty_graphics) bytes += "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
  // Asked even when both flags are off, since its reply is what ends AskTerminal's loop early.
  return bytes + "\x1b[c";
}

void TakeAnswer(const TermInput& input, ProbeAnswers& answers) {
  const auto* reply = std::get_if<TerminalReply>(&input);
  if (!reply) return;
  const std::string_view text = reply->text;
  switch (reply->kind) {
    case TerminalReply::Kind::DeviceAttributes:
      answers.finished = true;
      answers.sixel = ListsSixel(text);
      break;
    case TerminalReply::Kind::Osc:
      if (text.starts_with("4;")) answers.palette = true;
      break;
    case TerminalReply::Kind::Graphics:
      // The id must be followed directly by ";OK", so neither "Gi=310;OK" nor an error reply
      // counts.
      if (text.starts_with(kQueryImage) && text.substr(kQueryImage.size()).starts_with(";OK")) {
        answers.kitty_graphics = true;
      }
      break;
  }
}

ProbeAnswers AskTerminal(TtyOwner& tty, const ProbeQuestions& questions, int patience_ms) {
  ProbeAnswers answers;
  if (tty.WriteSome(QuestionBytes(questions)) < 0) return answers;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(patience_ms);
  KeyDecoder decoder;
  std::array<char, 1024> buffer{};
  while (!answers.finished) {
    // Worked out afresh each pass, so steady typing cannot extend the deadline; less than a
    // millisecond left rounds to 0 and ends the loop.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    if (!tty.Wait({.input = true}, std::chrono::nanoseconds(left).count()).input) continue;
    const long n = tty.ReadSome(buffer);
    if (n < 0) break;
    if (n == 0) continue;
    for (const TermInput& input : decoder.Feed(std::string_view(buffer.data(), static_cast<std::size_t>(n)))) {
      TakeAnswer(input, answers);
    }
  }
  return answers;
}

}  // namespace vesk
