#include "tools/vesk-pack/manifest.h"

#include <toml++/toml.h>

#include <set>

#include "format/article_record.h"
#include "format/font_layout.h"
#include "platform/cp437.h"
#include "tools/vesk-pack/ansi_source.h"
#include "tools/vesk-pack/font_source.h"
#include "tools/vesk-pack/pack_error.h"
#include "tools/vesk-pack/text_source.h"

namespace vesk::pack {
namespace {

std::int64_t LineOf(const toml::node& node) { return static_cast<std::int64_t>(node.source().begin.line); }

class EntryReader {
 public:
  EntryReader(const std::filesystem::path& file, const toml::table& table, std::set<std::string> known)
      : file_(file), table_(table) {
    for (const auto& [key, value] : table) {
      if (!known.contains(std::string(key.str()))) FailAtLine(file, LineOf(value), "unknown key '" + std::string(key.str()) + "'");
    }
  }

  // A string in code page 437 that fits `field`.
  std::optional<std::string> Text(const char* key, RecordField field) const {
    const toml::node* node = table_.get(key);
    if (!node) return std::nullopt;
    const auto* value = node->as_string();
    if (!value) FailAtLine(file_, LineOf(*node), std::string(key) + " must be a string");
    std::string cp437;
    std::string_view utf8 = value->get();
    while (auto c = DecodeUtf8(utf8)) {
      const auto b = UnicodeToCp437(*c);
      if (!b || *b < 0x20) FailAtLine(file_, LineOf(*node), std::string(key) + " has a character code page 437 cannot show");
      cp437 += static_cast<char>(*b);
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
    return file_.parent_path() / node->as_string()->get();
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
};

const toml::array* Entries(const toml::table& root, const char* key, const std::filesystem::path& file) {
  const toml::node* node = root.get(key);
  if (!node) return nullptr;
  if (!node->is_array_of_tables()) FailAtLine(file, LineOf(*node), std::string(key) + " must be written [[" + key + "]]");
  return node->as_array();
}

using Note = std::function<void(const std::string&)>;

std::vector<std::uint8_t> ArticleBody(const ManifestArticle& a, std::optional<Sauce>& sauce, const Note& note) {
  const auto bytes = ReadInputFile(a.source, kSourceLimit);
  const std::string ext = a.source.extension().string();
  if (ext == ".txt") return ImportText(bytes, a.attribute, a.source);
  if (ext == ".ans") {
    auto picture = ImportAnsi(bytes, a.source);
    if (picture.laid_out_columns != kColumns) {
      note(a.source.string() + ": SAUCE gives a width of " + std::to_string(picture.laid_out_columns) +
           " columns; laid out at that width, its first 80 columns kept");
    }
    sauce = picture.sauce;
    return std::move(picture.cells);
  }
  if (ext == ".bin") {
    if (bytes.empty() || bytes.size() % kRowBytes != 0) {
      Fail(a.source, std::to_string(bytes.size()) + " bytes are not a whole number of 160-byte rows");
    }
    return bytes;
  }
  Fail(a.source, "the source must end in .txt, .ans or .bin");
}

PackedArticle PackArticle(const Manifest& m, const ManifestArticle& a, const Note& note) {
  std::optional<Sauce> sauce;
  PackedArticle packed{a.title.value_or(""), a.author.value_or(""), a.category, a.kind, ArticleBody(a, sauce, note)};
  if (sauce && sauce->ice_colour) {
    note(a.source.string() + ": drawn for iCE colours (SAUCE flag); the reader blinks the cells with bright "
         "backgrounds, `vesk-pack extract ... -o FILE.png --ice` shows them as drawn");
  }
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
  if (!a.title) from_sauce(packed.title, &Sauce::title, "title", record_layout::kTitle);
  if (!a.author) from_sauce(packed.author, &Sauce::author, "author", record_layout::kAuthor);
  return packed;
}

}  // namespace

Manifest ReadManifest(const std::filesystem::path& file) {
  const auto bytes = ReadInputFile(file, kManifestLimit);
  toml::table root;
  try {
    root = toml::parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), file.string());
  } catch (const toml::parse_error& e) {
    FailAtLine(file, static_cast<std::int64_t>(e.source().begin.line), std::string(e.description()));
  }
  Manifest m{file, {}, {}};
  if (const auto* articles = Entries(root, "article", file)) {
    for (const auto& node : *articles) {
      const EntryReader r(file, *node.as_table(), {"title", "author", "category", "kind", "source", "attribute"});
      m.articles.push_back({r.Text("title", record_layout::kTitle), r.Text("author", record_layout::kAuthor),
                            r.RequiredText("category", record_layout::kCategory),
                            r.RequiredText("kind", record_layout::kKind), r.Source(), r.Attribute(), r.Line()});
    }
  }
  if (const auto* fonts = Entries(root, "font", file)) {
    for (const auto& node : *fonts) {
      const EntryReader r(file, *node.as_table(), {"name", "source"});
      const std::string name = r.RequiredText("name", font_layout::kNameField);
      if (name.empty()) FailAtLine(file, r.Line(), "the font's name is empty");
      m.fonts.push_back({name, r.Source(), r.Line()});
    }
  }
  if (m.fonts.size() != font_layout::kFonts) {
    Fail(file, "an issue has exactly 17 fonts, the manifest names " + std::to_string(m.fonts.size()));
  }
  return m;
}

std::vector<std::uint8_t> BuildIssue(const Manifest& manifest, const std::function<void(const std::string&)>& note) {
  std::vector<PackedArticle> articles;
  for (const auto& a : manifest.articles) articles.push_back(PackArticle(manifest, a, note));
  PackedFonts fonts;
  for (std::size_t k = 0; k < fonts.size(); ++k) {
    const auto& f = manifest.fonts[k];
    const auto imported = ImportFont(ReadInputFile(f.source, kFontLimit), f.source);
    if (imported.borrowed > 0) {
      note(f.source.string() + ": " + std::to_string(imported.borrowed) +
           " characters of code page 437 are not in the font; drawn with the built-in glyphs");
    }
    fonts[k] = {f.name, imported.glyphs};
  }
  try {
    return AssembleIssue(articles, fonts);
  } catch (const std::invalid_argument& e) {
    Fail(manifest.file, e.what());
  }
}

}  // namespace vesk::pack
