/*
 * Fills a new issue's folder from a fixed table of placeholders and from the fonts of a sample
 * manifest. Each table entry feeds both a source file and its entry in issue.toml, so path and
 * contents stay in step. The sample is read and the target folder judged before anything is
 * written there. The manifest text grows while sources and fonts are written, and goes to disk
 * only after them, so it never names a source or font that is still to come.
 */
#include "tools/vesk-pack/skeleton.h"

#include <array>
#include <string>
#include <string_view>

#include "platform/cp437.h"
#include "tools/vesk-pack/ansi_source.h"
#include "tools/vesk-pack/issue_music.h"
#include "tools/vesk-pack/manifest.h"
#include "tools/vesk-pack/pack_error.h"
#include "tools/vesk-pack/text_source.h"

namespace vesk::pack {
namespace {

// SourceOf makes the file from it and ArticleEntry the manifest entry. Title and author go into
// the manifest for a text, but into the exported file for a picture.
struct Placeholder {
  const char* title;
  const char* author;
  const char* category;
  const char* kind;
  // Relative to the new folder, inside one of the folders WriteSkeleton makes first. The ending
  // chooses the form: .ans is drawn as a picture, anything else is written as text.
  const char* source;
  const char* text;  // UTF-8 with pipe codes; a picture's is drawn into its cells
};

// One record for each section, the articles list two; in the main menu's order.
constexpr std::array<Placeholder, 8> kPlaceholders = {{
    {"Welcome", "The Editors", "Editorial", "EDIT", "articles/editorial.txt",
     "|14  Editorial\n|08  ─────────\n\n"
     "|07  The editorial is the first record whose kind is |15EDIT|07. Its title, author\n"
     "|07  and category are not shown: write the heading into the text, as here.\n\n"
     "|07  Edit |15issue.toml|07 and the files in |15articles/|07, then run\n"
     "|11    vesk-pack build issue.toml -o vesk.dat\n"
     "|07  and read the issue with |15vesk|07 in this folder.\n"},
    {"A First Article", "An Author", "News", "ART", "articles/first.txt",
     "|07  Every record whose kind is |15ART|07 is listed under articles, in the order\n"
     "|07  of the manifest, up to 9 of them. Title, author and category show on\n"
     "|07  the header above the text.\n\n"
     "|07  A line is a paragraph line: keep it within 80 columns, or it wraps at a\n"
     "|07  word and loses its margin. A bar always starts a colour code: write the\n"
     "|07  box character │ where a bar should show.\n"},
    {"A Second Article", "Another Author", "Reviews", "ART", "articles/second.txt",
     "|07  Colours come from pipe codes, a bar and two digits: 15 is |15white|07, 14 |14yellow|07,\n"
     "|07  11 |11light cyan|07, 08 |08dark grey|07, 07 grey. A code stays in force across lines.\n"},
    {"The Interview", "An Interviewer", "Interview", "INTER", "articles/interview.txt",
     "|14  The Feature\n|08  ───────────\n\n"
     "|07  The feature is the first record whose kind is |15INTER|07. Like the\n"
     "|07  editorial, it shows no title: the text carries its own heading.\n"},
    {"Placeholder", "An Artist", "ANSI Art", "ANS", "ansi/picture.ans",
     "|08░░▒▒▓▓|12████████████████████████████████████████████████████████████|08▓▓▒▒░░\n"
     "|08░░▒▒▓▓|12██|15                                                        |12██|08▓▓▒▒░░\n"
     "|08░░▒▒▓▓|12██|15      your picture here: ANSI art in code page 437      |12██|08▓▓▒▒░░\n"
     "|08░░▒▒▓▓|12██|15                                                        |12██|08▓▓▒▒░░\n"
     "|08░░▒▒▓▓|12████████████████████████████████████████████████████████████|08▓▓▒▒░░\n"},
    {"Writing a Tutor", "A Teacher", "Code", "TUT", "articles/tutor.txt",
     "|07  Records whose kind is |15TUT|07 fill the tutors list: two columns of ten.\n"
     "|07  A title in the first column has room for 23 characters.\n"},
    {"From the Past", "An Old Hand", "History", "PAST", "articles/past.txt",
     "|07  The first record whose kind is |15PAST|07. Its title, author and category\n"
     "|07  show on the header, the category in dark grey.\n"},
    {"About", "The Editors", "About", "ABOUT", "articles/about.txt",
     "|14  About This Issue\n|08  ────────────────\n\n"
     "|07  Who made it, how to reach you, which music plays when. The rules of\n"
     "|07  the manifest are in |15docs/editing.md|07 and |15man vesk-pack|07.\n"},
}};

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// A TOML basic string of code page 437 text.
std::string Quoted(std::string_view cp437) {
  std::string quoted = "\"";
  // Quotes and backslashes would end or alter a basic string, so each gets a backslash before it:
  // say "hi" becomes "say \"hi\"". This also keeps a Windows path whole, as fonts\a becomes
  // "fonts\\a".
  for (const char c : Cp437ToUtf8(cp437)) quoted += c == '"' || c == '\\' ? std::string("\\") + c : std::string(1, c);
  return quoted + "\"";
}

// The placeholder's source: the text as it is, or a picture drawn from it.
std::vector<std::uint8_t> SourceOf(const Placeholder& p) {
  if (!std::string_view(p.source).ends_with(".ans")) return Bytes(p.text);
  // The picture goes through the same import as a text article, starting in attribute 7, so its
  // pipe codes become colours and its UTF-8 blocks code page 437 cells. Only the cells are kept.
  const auto cells = ImportText(Bytes(p.text), 7, p.source).cells;
  return ExportAnsi(cells, p.title, p.author);
}

// The ending test must match the one in SourceOf, or a title would be written twice or nowhere.
// For ansi/picture.ans the entry holds category, kind and source alone.
std::string ArticleEntry(const Placeholder& p) {
  std::string entry = "[[article]]\n";
  // A picture takes title and author from its SAUCE record.
  if (!std::string_view(p.source).ends_with(".ans")) {
    entry += "title = " + Quoted(p.title) + "\nauthor = " + Quoted(p.author) + "\n";
  }
  return entry + "category = " + Quoted(p.category) + "\nkind = " + Quoted(p.kind) + "\nsource = " +
         Quoted(p.source) + "\n\n";
}

// An empty name is the current folder, where the files would land: it is
// judged as that folder, never as a folder that does not exist yet.
void RefuseFolderInUse(const std::filesystem::path& dir) {
  const std::filesystem::path folder = dir.empty() ? "." : dir;
  std::error_code ec;
  // A path that does not exist passes, since MakeFolder creates it later; an existing one must be
  // an empty folder.
  if (!std::filesystem::exists(folder, ec)) return;
  if (!std::filesystem::is_directory(folder, ec)) Fail(folder, "is not a folder");
  if (!std::filesystem::is_empty(folder, ec)) Fail(folder, "already holds files: new writes into a folder of its own");
}

void MakeFolder(const std::filesystem::path& dir) {
  std::error_code ec;
  // Parents are made too, so making dir/articles also makes dir. A folder that already exists is
  // no error.
  std::filesystem::create_directories(dir, ec);
  if (ec) Fail(dir, "cannot be made: " + ec.message());
}

}  // namespace

std::vector<std::filesystem::path> ExampleManifestCandidates(const std::filesystem::path& exe) {
  // The path is worked out from its text alone, without looking at the disk: /usr/bin/vesk-pack
  // gives /usr/share/doc/vesk/example/issue.toml. Whether either candidate exists is for the
  // caller to find out.
  const auto installed = exe.parent_path() / ".." / "share" / "doc" / "vesk" / "example" / "issue.toml";
  return {installed.lexically_normal(), VESK_SOURCE_EXAMPLE_MANIFEST};
}

void WriteSkeleton(const std::filesystem::path& dir, const std::filesystem::path& example) {
  const Manifest sample = ReadManifest(example);
  RefuseFolderInUse(dir);
  for (const char* folder : {"articles", "ansi", "fonts"}) MakeFolder(dir / folder);
  std::string manifest =
      "# A new issue of VESK Magazine: the index in order, then the 17 fonts (font 1\n"
      "# first). Build it with: vesk-pack build issue.toml -o vesk.dat\n"
      "# The rules: docs/editing.md and man vesk-pack.\n\n";
  for (const auto& p : kPlaceholders) {
    WriteFileAtomically(dir / p.source, SourceOf(p));
    manifest += ArticleEntry(p);
  }
  for (const auto& font : sample.fonts) {
    // Only the file name is kept, so a font lands directly in fonts/ wherever the sample had it.
    // The fonts keep the sample's order, which numbers them.
    const auto target = std::filesystem::path("fonts") / font.source.filename();
    WriteFileAtomically(dir / target, ReadRawFile(font.source, kFontLimit));
    manifest += "[[font]]\nname = " + Quoted(font.name) + "\nsource = " + Quoted(target.string()) + "\n\n";
  }
  // Each entry ends in a blank line to part it from the next; dropping the last newline leaves the
  // file ending in just one.
  manifest.pop_back();
  WriteFileAtomically(dir / "issue.toml", Bytes(manifest));
  // The same k picks the file name and the tune, so the two follow one order.
  for (std::size_t k = 0; k < std::size(kIssueModules); ++k) {
    WriteFileAtomically(dir / kIssueModules[k].file, PlaceholderModule(k));
  }
}

}  // namespace vesk::pack
