/*
 * Turns the stored screen words into lines to read out by comparing them with the words told last.
 * TellApart returns early while the store's change count stands still, then tells the whole screen
 * for a first or different heading and only the differences under the same one. Tell puts the note
 * in front. ConsoleLinesToTell keeps no state and reads the screen buffer.
 */
#include "frontends/render/told_words.h"

#include <algorithm>
#include <string_view>

#include "platform/cell.h"
#include "platform/console_rows.h"

namespace vesk {
namespace {

void TellLine(std::string_view line, std::vector<std::string>& out) {
  if (!line.empty()) out.emplace_back(line);
}

// The index counts blank items too; one past the end leaves just the comma and the place.
std::string ChosenItem(const ScreenWords& words) {
  const std::size_t k = *words.chosen;
  return (k < words.lines.size() ? words.lines[k] : std::string()) + ", " + words.place;
}

std::string AllItems(const ScreenWords& words) {
  std::string line;
  for (const std::string& item : words.lines) {
    if (item.empty()) continue;
    if (!line.empty()) line += ", ";
    line += item;
  }
  return line;
}

}  // namespace

std::vector<std::string> WordsTeller::Tell(const WordsStore& store) {
  Telling told = TellApart(store);
  if (!told.note.empty()) told.lines.insert(told.lines.begin(), std::move(told.note));
  return std::move(told.lines);
}

Telling WordsTeller::TellApart(const WordsStore& store) {
  Telling told;
  if (store.Changes() == changes_seen_) return told;
  changes_seen_ = store.Changes();
  if (store.Notes() != notes_seen_) {
    notes_seen_ = store.Notes();
    told.note = store.LastNote();
  }
  const ScreenWords& words = store.Words();
  // Equal words give no lines, but a note picked up above is still returned.
  if (told_ && *told_ == words) return told;
  if (!told_ || told_->heading != words.heading) {
    TellScreen(words, told.lines);
  } else {
    TellChange(words, told.lines);
  }
  // Stored only now, because TellChange compares against the old words.
  told_ = words;
  return told;
}

void WordsTeller::TellScreen(const ScreenWords& words, std::vector<std::string>& out) const {
  TellLine(words.heading, out);
  // ChosenItem already carries the place, so a menu returns before the place is told by itself.
  if (words.chosen) {
    TellLine(AllItems(words), out);
    out.push_back(ChosenItem(words));
    return;
  }
  for (const std::string& line : words.lines) TellLine(line, out);
  TellLine(words.place, out);
}

// The same screen as last told: a menu's item under the bar; the lines that
// came into view or changed in place; the place when it moved.
void WordsTeller::TellChange(const ScreenWords& words, std::vector<std::string>& out) const {
  const ScreenWords& was = *told_;
  if (words.chosen) {
    out.push_back(ChosenItem(words));
    return;
  }
  // Lines are matched by number, not by position: with 5 to 7 told before and 6 to 8 now in view,
  // 6 and 7 are compared with old entries 1 and 2, and 8 is told as new.
  const int was_first = was.first_line;
  const int was_end = was_first + static_cast<int>(was.lines.size());
  for (std::size_t k = 0; k < words.lines.size(); ++k) {
    const int number = words.first_line + static_cast<int>(k);
    const bool in_view_before = number >= was_first && number < was_end;
    if (!in_view_before || was.lines[static_cast<std::size_t>(number - was_first)] != words.lines[k]) {
      TellLine(words.lines[k], out);
    }
  }
  if (words.place != was.place) TellLine(words.place, out);
}

std::vector<std::string> ConsoleLinesToTell(std::span<const std::uint8_t, kScreenBytes> screen, int cursor_row) {
  std::vector<std::string> out;
  const std::vector<int> lengths = ConsoleRowLengths(screen, cursor_row);
  for (std::size_t row = 0; row < lengths.size(); ++row) {
    std::string cp437;
    for (int column = 0; column < lengths[row]; ++column) {
      cp437 += static_cast<char>(screen[CellOffset(column, static_cast<int>(row))]);
    }
    // Whether a row is blank is judged on what SpokenLine returns.
    TellLine(SpokenLine(cp437), out);
  }
  return out;
}

}  // namespace vesk
