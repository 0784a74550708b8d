#include "tools/vesk-pack/section_warnings.h"

#include <algorithm>
#include <array>
#include <vector>

#include "format/article_record.h"
#include "format/sections.h"
#include "platform/cp437.h"
#include "tools/vesk-pack/pack_error.h"

namespace vesk::pack {
namespace {

using Warn = std::function<void(const std::string&)>;

// A list's room for a title, in characters, as its screen draws it: the ansi
// art list cuts a longer one; the tutors list's first column runs on into the
// second (items from `per_column` on), so there the room counts only when a
// second column exists. The articles list's 30 is the field's own maximum.
struct TitleRoom {
  SectionId id;
  int characters;
  int per_column;
};
constexpr std::array<TitleRoom, 3> kTitleRooms = {{
    {SectionId::Articles, 30, 0},
    {SectionId::AnsiArt, 20, 0},
    {SectionId::Tutors, 23, 10},
}};

std::string Quoted(const std::string& cp437) {
  std::string quoted(1, '"');  // appended: GCC 12 warns falsely on a literal put before a temporary
  quoted += Cp437ToUtf8(cp437);
  quoted += '"';
  return quoted;
}

std::string Joined(const std::vector<std::string>& words, const char* between) {
  std::string text;
  for (std::size_t i = 0; i < words.size(); ++i) text += (i == 0 ? "" : between) + words[i];
  return text;
}

std::string AllWords() {
  std::vector<std::string> words;
  for (const Section& s : kSections) words.emplace_back(s.kind_word);
  return Joined(words, ", ");
}

// A kind that is exactly one section's word says what it means; any other is told
// where its record lands.
void WarnAboutKind(const Manifest& m, const ManifestArticle& a, const Warn& warn) {
  std::vector<std::string> names, words;
  for (const Section& s : kSections) {
    if (!KindContains(a.kind, s.kind_word)) continue;
    names.emplace_back(s.name);
    words.emplace_back(s.kind_word);
  }
  const std::string where = AtLine(m.file, a.kind_line) + "kind " + Quoted(a.kind);
  if (names.empty()) {
    warn(where + " matches no section (a kind contains one of " + AllWords() + "): the record shows nowhere");
  } else if (names.size() > 1 || a.kind != words[0]) {
    warn(where + " shows the record in " + Joined(names, " and ") + " (it contains " + Joined(words, " and ") +
         "; the reader upper-cases a kind and looks for each word inside it)");
  }
}

// What a section's screen makes of a body, for the warning of a source in a
// section of the other screen.
std::string ShownAs(const Section& s) {
  return s.screen == SectionScreen::PictureList ? std::string(s.name) + " as a full-screen picture, without a header"
                                                : std::string(s.name) + " in the text viewer, under a header";
}

// A picture (.ans) under a text section's kind, or a text (.txt) under the
// picture list's: told with every section it shows in and how. Cells (.bin)
// may be either.
void WarnAboutSourceKind(const Manifest& m, const ManifestArticle& a, const Warn& warn) {
  const std::string ext = LowerExtension(a.source);
  const bool picture = ext == ".ans";
  if (!picture && ext != ".txt") return;
  std::vector<std::string> wrong;
  for (const Section& s : kSections) {
    if (KindContains(a.kind, s.kind_word) && (s.screen == SectionScreen::PictureList) != picture) {
      wrong.push_back(ShownAs(s));
    }
  }
  if (wrong.empty()) return;
  warn(AtLine(m.file, a.source_line) + (picture ? "the picture " : "the text ") + a.source.filename().string() +
       " shows in " + Joined(wrong, " and in ") + " (kind " + Quoted(a.kind) + "; " +
       (picture ? "pictures take the kind ANS)" : "the kind ANS is for pictures)"));
}

// The entries whose kind contains the section's word, in index order.
std::vector<std::size_t> Matches(const Section& s, std::span<const PackedArticle> articles) {
  std::vector<std::size_t> found;
  for (std::size_t n = 0; n < articles.size(); ++n) {
    if (KindContains(articles[n].kind, s.kind_word)) found.push_back(n);
  }
  return found;
}

void WarnAboutSingle(const Manifest& m, const Section& s, std::span<const PackedArticle> articles,
                     const std::vector<std::size_t>& found, const Warn& warn) {
  for (std::size_t i = 1; i < found.size(); ++i) {
    warn(AtLine(m.file, m.articles[found[i]].kind_line) + Quoted(articles[found[i]].title) + " is never shown: the " +
         std::string(s.name) + " shows only the first record whose kind contains " + std::string(s.kind_word) + ", " +
         Quoted(articles[found[0]].title) + " (line " + std::to_string(m.articles[found[0]].line) + ")");
  }
}

void WarnAboutList(const Manifest& m, const Section& s, std::span<const PackedArticle> articles,
                   const std::vector<std::size_t>& found, const Warn& warn) {
  const TitleRoom room = *std::ranges::find(kTitleRooms, s.id, &TitleRoom::id);
  const auto per_column = static_cast<std::size_t>(room.per_column);
  const bool second_column = per_column > 0 && found.size() > per_column;
  for (std::size_t k = 0; k < found.size(); ++k) {
    const ManifestArticle& a = m.articles[found[k]];
    const std::string title = articles[found[k]].title;
    const std::string list = " the " + std::string(s.name) + " list";
    if (k >= static_cast<std::size_t>(s.list_places)) {
      warn(AtLine(m.file, a.line) + Quoted(title) + " will not show: it is number " + std::to_string(k + 1) + " of " +
           std::to_string(found.size()) + " in" + list + ", which holds " + std::to_string(s.list_places) +
           " (it would stand over another item or off the list)");
      continue;
    }
    if (title.find_first_not_of(' ') == std::string::npos) {
      warn(AtLine(m.file, a.title_line) + "the title is empty: its item in" + list +
           " is a blank the reader cannot tell from no item");
      continue;
    }
    const bool room_counts = per_column == 0 || (k < per_column && second_column);
    if (!room_counts || title.size() <= static_cast<std::size_t>(room.characters)) continue;
    warn(AtLine(m.file, a.title_line) + "the title " + Quoted(title) + " is " + std::to_string(title.size()) +
         " characters;" + list + " has room for " + std::to_string(room.characters) +
         (per_column > 0 ? " in its first column: the rest is drawn over the second" : ": the rest is cut"));
  }
}

}  // namespace

void WarnAboutSections(const Manifest& manifest, std::span<const PackedArticle> articles, const Warn& warn) {
  for (const auto& a : manifest.articles) {
    WarnAboutKind(manifest, a, warn);
    WarnAboutSourceKind(manifest, a, warn);
  }
  for (const Section& s : kSections) {
    const auto found = Matches(s, articles);
    if (!s.Lists()) {
      WarnAboutSingle(manifest, s, articles, found, warn);
    } else {
      WarnAboutList(manifest, s, articles, found, warn);
    }
  }
}

}  // namespace vesk::pack
