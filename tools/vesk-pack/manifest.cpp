#include "tools/vesk-pack/manifest.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <array>

#include "format/article_record.h"
#include "format/font_layout.h"
#include "platform/cp437.h"
#include "platform/os/utf8_path.h"
#include "tools/vesk-pack/ansi_source.h"
#include "tools/vesk-pack/font_source.h"
#include "tools/vesk-pack/pack_error.h"
#include "tools/vesk-pack/section_warnings.h"
#include "tools/vesk-pack/source_encoding.h"
#include "tools/vesk-pack/text_source.h"
#include "tools/vesk-pack/toml_mistakes.h"

namespace vesk::pack {
namespace {

std::int64_t LineOf(const toml::node& node) { return static_cast<std::int64_t>(node.source().begin.line); }

std::int64_t ColumnOf(const toml::node& node) { return static_cast<std::int64_t>(node.source().begin.column); }

// The keys an entry takes, in the order the manual gives them; any other is a
// misspelling that would drop what it holds.
constexpr std::array<const char*, 6> kArticleKeys = {"title", "author", "category", "kind", "source", "attribute"};
constexpr std::array<const char*, 2> kFontKeys = {"name", "source"};

class EntryReader {
 public:
  // `table_name` is "article" or "font"; look-alikes written into the fields
  // are told in `warnings`.
  EntryReader(const std::filesystem::path& file, const toml::table& table, const char* table_name,
              std::span<const char* const> known, Typography typography, std::vector<std::string>& warnings)
      : file_(file), table_(table), typography_(typography), warnings_(warnings) {
    for (const auto& [key, value] : table) {
      if (std::ranges::find(known, std::string_view(key.str())) != known.end()) continue;
      std::string keys;
      for (const char* k : known) keys += (keys.empty() ? "" : ", ") + std::string(k);
      FailAtLine(file, LineOf(value), "unknown key '" + std::string(key.str()) + "' ([[" + table_name + "]] takes " +
                                          keys + ")");
    }
  }

  // A string in code page 437 that fits `field`. A character it lacks is named
  // with its column (counted as written, from the opening quote).
  std::optional<std::string> Text(const char* key, RecordField field) const {
    const toml::node* node = table_.get(key);
    if (!node) return std::nullopt;
    const auto* value = node->as_string();
    if (!value) FailAtLine(file_, LineOf(*node), std::string(key) + " must be a string");
    std::string cp437;
    std::string_view utf8 = value->get();
    for (std::int64_t column = ColumnOf(*node) + 1; auto c = DecodeUtf8(utf8); ++column) {
      const auto b = UnicodeToCp437(*c);
      if (b && *b >= 0x20) {
        cp437 += static_cast<char>(*b);
        continue;
      }
      const std::string place = AtLine(file_, LineOf(*node), column) + key + ": character ";
      // A field holds no byte below 20h, though code page 437 draws glyphs there (• is 07h).
      if (b && *c < 0x20) throw PackError(place + CodePointName(*c) + ", a control character, cannot stand in a field");
      const std::string at = place + CharacterName(*c);
      if (b) throw PackError(at + " is code page 437's " + ByteName(*b) + ", a control byte a field cannot hold");
      const auto look = LookAlike(*c);
      if (!look || typography_ == Typography::Strict) throw PackError(at + RefusedWords(*c));
      warnings_.push_back(at + LookAlikeWords(*look) + " (--strict-typography refuses it)");
      cp437 += *look;
    }
    if (cp437.size() > static_cast<std::size_t>(field.max_length)) {
      FailAtLine(file_, LineOf(*node), std::string(key) + " \"" + value->get() + "\" is longer than " +
                                           std::to_string(field.max_length) + " characters");
    }
    return cp437;
  }
  std::string RequiredText(const char* key, RecordField field) const {
    auto text = Text(key, field);
    if (!text) FailAtLine(file_, Line(), std::string("the entry has no ") + key);
    return *text;
  }
  std::filesystem::path Source() const {
    const toml::node* node = table_.get("source");
    if (!node || !node->is_string()) FailAtLine(file_, Line(), "the entry has no source file");
    const std::string& name = node->as_string()->get();
    // The host would read the name only up to the NUL (TOML writes one as \u0000).
    if (name.empty()) FailAtLine(file_, LineOf(*node), "the source's name is empty");
    if (name.find('\0') != std::string::npos) FailAtLine(file_, LineOf(*node), "the source's name holds a NUL character");
    return file_.parent_path() / PathFromUtf8(name);
  }
  // Where `key` stands, or the entry when it has none.
  std::int64_t Line(const char* key) const {
    const toml::node* node = table_.get(key);
    return node ? LineOf(*node) : Line();
  }
  std::uint8_t Attribute() const {
    const toml::node* node = table_.get("attribute");
    if (!node) return 7;
    const auto* value = node->as_integer();
    if (!value || value->get() < 0 || value->get() > 255) FailAtLine(file_, LineOf(*node), "attribute must be a number from 0 to 255");
    return static_cast<std::uint8_t>(value->get());
  }
  std::int64_t Line() const { return LineOf(table_); }

 private:
  const std::filesystem::path& file_;
  const toml::table& table_;
  Typography typography_;
  std::vector<std::string>& warnings_;
};

const toml::array* Entries(const toml::table& root, const char* key, const std::filesystem::path& file) {
  const toml::node* node = root.get(key);
  if (!node) return nullptr;
  if (!node->is_array_of_tables()) {
    FailAtLine(file, LineOf(*node), SingleBracketsWords(key));
  }
  return node->as_array();
}

// The tables a manifest may hold; anything else at the top is a mistake.
void RefuseUnknownTables(const toml::table& root, const std::filesystem::path& file) {
  for (const auto& [key, value] : root) {
    const std::string name(key.str());
    if (name == "article" || name == "font") continue;
    FailAtLine(file, LineOf(value), value.is_array_of_tables() ? "unknown table [[" + name + "]] (there are [[article]] and [[font]])"
                                    : value.is_table()          ? "unknown table [" + name + "] (there are [[article]] and [[font]])"
                                                                : "unknown key '" + name + "'");
  }
}

// The path made absolute from the current folder, or as it is when the host
// cannot say where that is. An empty path is the current folder: a manifest
// named bare ("issue.toml") has no parent in its name.
std::filesystem::path AbsoluteFrom(const std::filesystem::path& path) {
  std::error_code ec;
  auto absolute = std::filesystem::absolute(path.empty() ? "." : path, ec);
  return ec ? path : absolute;
}

// Why `source` lies outside `folder` (both as the manifest names them), or
// nothing when it lies inside; links are followed. Both are made absolute
// first: weakly_canonical keeps a relative path relative when no part of it
// exists (a typo'd folder), and the two would never compare.
std::optional<std::string> OutsideFolder(const std::filesystem::path& source, const std::filesystem::path& folder) {
  std::error_code ec;
  const auto leads_out = [](const std::filesystem::path& relative) {
    return relative.empty() || *relative.begin() == "..";
  };
  const auto named_folder = AbsoluteFrom(folder).lexically_normal();
  const auto named_source = AbsoluteFrom(source).lexically_normal();
  const auto real_folder = std::filesystem::weakly_canonical(named_folder, ec);
  const auto real_source = std::filesystem::weakly_canonical(named_source, ec);
  if (!leads_out(real_source.lexically_relative(real_folder))) return std::nullopt;
  if (leads_out(named_source.lexically_relative(named_folder))) return "its path leads out of the manifest's folder";
  return "a link on its way points out of the manifest's folder";
}

// What to add when a source is missing: a Windows path ("articles\\a.txt",
// "C:\\art\\a.ans") read elsewhere names one file whose name holds backslashes.
std::string MissingSourceHint(const std::filesystem::path& source) {
  return source.string().find('\\') == std::string::npos
             ? ""
             : " (a manifest names its sources from its own folder, with / between folders)";
}

// A source named by the manifest's line `line`: one outside the manifest's
// folder, a missing one or a name the host refuses is told there; one that
// cannot be read (a folder, a FIFO, a file past its limit) is told by its own
// name, once however many entries name it.
std::vector<std::uint8_t> ReadSource(const Manifest& m, const std::filesystem::path& source, std::int64_t line,
                                     InputLimit limit) {
  const std::string named = "the source " + source.string();
  if (!m.sources_may_leave_folder) {
    if (const auto why = OutsideFolder(source, m.file.parent_path())) {
      FailAtLine(m.file, line, named + " is refused: " + *why + " (--allow-outside packs it)");
    }
  }
  std::error_code ec;
  if (!std::filesystem::exists(source, ec)) FailAtLine(m.file, line, named + " does not exist" + MissingSourceHint(source));
  try {
    return ReadInputFile(source, limit);
  } catch (const std::filesystem::filesystem_error& e) {
    FailAtLine(m.file, line, named + ": " + e.code().message());
  }
}

void WarnAll(const BuildMessages& messages, const std::vector<std::string>& warnings) {
  for (const auto& w : warnings) messages.warning(w);
}

}  // namespace

std::string LowerExtension(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

std::vector<std::uint8_t> ImportSource(std::span<const std::uint8_t> bytes, const std::filesystem::path& source,
                                       std::uint8_t attribute, Typography typography, std::optional<Sauce>& sauce,
                                       const BuildMessages& messages) {
  const std::string ext = LowerExtension(source);
  if (ext == ".txt") {
    auto text = ImportText(bytes, attribute, source, typography);
    WarnAll(messages, text.warnings);
    return std::move(text.cells);
  }
  if (ext == ".ans") {
    auto picture = ImportAnsi(bytes, source);
    if (picture.laid_out_columns != kColumns) {
      messages.note(source.string() + ": SAUCE gives a width of " + std::to_string(picture.laid_out_columns) +
                    " columns; laid out at that width, its first 80 columns kept");
    }
    WarnAll(messages, picture.warnings);
    sauce = picture.sauce;
    return std::move(picture.cells);
  }
  if (ext == ".bin") {
    if (bytes.empty() || bytes.size() % kRowBytes != 0) {
      Fail(source, std::to_string(bytes.size()) + " bytes are not a whole number of 160-byte rows");
    }
    return {bytes.begin(), bytes.end()};
  }
  Fail(source, "the source must end in .txt, .ans or .bin");
}

namespace {

std::vector<std::uint8_t> ArticleBody(const Manifest& m, const ManifestArticle& a, std::optional<Sauce>& sauce,
                                      const BuildMessages& messages) {
  return ImportSource(ReadSource(m, a.source, a.source_line, kSourceLimit), a.source, a.attribute, m.typography, sauce,
                      messages);
}

PackedArticle PackArticle(const Manifest& m, const ManifestArticle& a, const BuildMessages& messages) {
  std::optional<Sauce> sauce;
  // Building the body also fills `sauce`, so the checks below must come after this. The empty
  // title or author put in here is replaced further down or the article fails.
  PackedArticle packed{a.title.value_or(""), a.author.value_or(""), a.category, a.kind,
                       ArticleBody(m, a, sauce, messages)};
  if (sauce && sauce->ice_colour) {
    messages.note(a.source.string() + ": drawn for iCE colours (SAUCE flag); the reader blinks the cells with bright "
         "backgrounds, `vesk-pack extract ... -o FILE.png --ice` shows them as drawn");
  }
  // Fills one field from the SAUCE record, with a member pointer choosing title or author. A text
  // that is too long is refused, not cut.
  const auto from_sauce = [&](std::string& field, const std::string Sauce::*taken, const char* name,
                               RecordField layout) {
    if (!sauce || ((*sauce).*taken).empty()) {
      FailAtLine(m.file, a.line, std::string("the entry has no ") + name + ", and its source no SAUCE " + name);
    }
    if (((*sauce).*taken).size() > static_cast<std::size_t>(layout.max_length)) {
      FailAtLine(m.file, a.line, std::string("the SAUCE ") + name + " is longer than " +
                                     std::to_string(layout.max_length) + " characters; give a " + name);
    }
    field = (*sauce).*taken;
  };
  // The test is for a missing key, so title = "" in the manifest keeps an empty title and never
  // takes the one from SAUCE.
  if (!a.title) from_sauce(packed.title, &Sauce::title, "title", record_layout::kTitle);
  if (!a.author) from_sauce(packed.author, &Sauce::author, "author", record_layout::kAuthor);
  return packed;
}

// The font of the manifest's entry k (from 0); a fault in the font file is
// told with the entry's line and number, for a font file may serve several.
ImportedFont ImportEntryFont(const Manifest& m, const ManifestFont& f, std::size_t k, std::span<const std::uint8_t> bytes) {
  try {
    return ImportFont(bytes, f.source);
  } catch (const PackError& e) {
    FailAtLine(m.file, f.line, "font " + std::to_string(k + 1) + ": " + e.lines.front());
  }
}

}  // namespace

Manifest ReadManifest(const std::filesystem::path& file, Typography typography) {
  const auto bytes = ReadInputFile(file, kManifestLimit);
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (const auto utf16 = Utf16Form(text)) {
    FailAtLine(file, 1, "the manifest is saved as " + std::string(*utf16) + ": save it as UTF-8, as TOML is");
  }
  toml::table root;
  try {
    root = toml::parse(text, file.string());
  } catch (const toml::parse_error& e) {
    const auto line = static_cast<std::int64_t>(e.source().begin.line);
    const auto mistake = TomlMistakeAt(text, line).value_or(TomlMistake{line, std::string(e.description())});
    FailAtLine(file, mistake.line, mistake.words);
  }
  RefuseUnknownTables(root, file);
  Manifest m;
  m.file = file;
  m.typography = typography;
  if (const auto* articles = Entries(root, "article", file)) {
    for (const auto& node : *articles) {
      const EntryReader r(file, *node.as_table(), "article", kArticleKeys, typography, m.warnings);
      m.articles.push_back({r.Text("title", record_layout::kTitle), r.Text("author", record_layout::kAuthor),
                            r.RequiredText("category", record_layout::kCategory),
                            r.RequiredText("kind", record_layout::kKind), r.Source(), r.Attribute(), r.Line(),
                            r.Line("title"), r.Line("kind"), r.Line("source")});
    }
  }
  if (const auto* fonts = Entries(root, "font", file)) {
    for (const auto& node : *fonts) {
      const EntryReader r(file, *node.as_table(), "font", kFontKeys, typography, m.warnings);
      const std::string name = r.RequiredText("name", font_layout::kNameField);
      if (name.empty()) FailAtLine(file, r.Line(), "the font's name is empty");
      m.fonts.push_back({name, r.Source(), r.Line(), r.Line("source")});
    }
  }
  if (m.fonts.size() != font_layout::kFonts) {
    Fail(file, "an issue has exactly 17 fonts, the manifest names " + std::to_string(m.fonts.size()));
  }
  return m;
}

std::vector<std::uint8_t> BuildIssue(const Manifest& manifest, const BuildMessages& messages) {
  WarnAll(messages, manifest.warnings);
  std::vector<std::string> errors;
  const auto collecting = [&](auto&& step) {
    try {
      step();
    } catch (const PackError& e) {  // a source named twice is told once
      for (const auto& line : e.lines) {
        if (std::ranges::find(errors, line) == errors.end()) errors.push_back(line);
      }
    }
  };
  std::vector<PackedArticle> articles;
  for (const auto& a : manifest.articles) collecting([&] { articles.push_back(PackArticle(manifest, a, messages)); });
  PackedFonts fonts;
  for (std::size_t k = 0; k < fonts.size(); ++k) {
    const auto& f = manifest.fonts[k];
    collecting([&] {
      const auto imported = ImportEntryFont(manifest, f, k, ReadSource(manifest, f.source, f.source_line, kFontLimit));
      if (imported.borrowed > 0) {
        messages.note(f.source.string() + ": " + std::to_string(imported.borrowed) +
                      " characters of code page 437 are not in the font; drawn with the built-in glyphs");
      }
      fonts[k] = {f.name, imported.glyphs};
    });
  }
  if (!errors.empty()) throw PackError(std::move(errors));
  WarnAboutSections(manifest, articles, messages.warning);
  try {
    return AssembleIssue(articles, fonts);
  } catch (const std::invalid_argument& e) {
    Fail(manifest.file, e.what());
  }
}

}  // namespace vesk::pack
