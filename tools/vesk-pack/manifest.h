// The manifest of an issue, in TOML: the articles in index order and the 17
// fonts, each with its source file (relative to the manifest's folder).
//   [[article]]  title, author, category, kind, source, attribute (optional)
//   [[font]]     name, source
// Any other table or key is an error: a misspelt one would drop its entries.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tools/vesk-pack/ansi_source.h"
#include "tools/vesk-pack/issue_layout.h"
#include "tools/vesk-pack/look_alikes.h"

namespace vesk::pack {

struct ManifestArticle {
  // Code page 437. Title and author may be left out for ANSI art with SAUCE.
  std::optional<std::string> title, author;
  std::string category, kind;
  std::filesystem::path source;
  std::uint8_t attribute = 7;  // the starting attribute of a text source
  std::int64_t line = 0;       // where the entry starts in the manifest
  std::int64_t title_line = 0, kind_line = 0, source_line = 0;  // where its keys stand
};

struct ManifestFont {
  std::string name;
  std::filesystem::path source;
  std::int64_t line = 0, source_line = 0;
};

struct Manifest {
  std::filesystem::path file;
  std::vector<ManifestArticle> articles;
  std::vector<ManifestFont> fonts;
  // A contributed manifest may not pull in files from outside its folder (the
  // editor's private files) unless the editor says so (--allow-outside).
  bool sources_may_leave_folder = false;
  // Typography code page 437 lacks: look-alikes, or refused (--strict-typography).
  Typography typography = Typography::LookAlikes;
  std::vector<std::string> warnings;  // look-alikes written into its fields
};

// A field's typography is written as its look-alike or refused, as `typography` says.
Manifest ReadManifest(const std::filesystem::path& file, Typography typography = Typography::LookAlikes);

// What a build has to say besides the issue's bytes, a line each.
struct BuildMessages {
  std::function<void(const std::string&)> note;     // worth knowing: glyphs a font lacks
  std::function<void(const std::string&)> warning;  // likely an editor's mistake, with file and line
};

// A file's extension in lower case (".TXT" gives ".txt"): sources and outputs
// are told apart by it whatever its case, as the reader takes DOS names.
std::string LowerExtension(const std::filesystem::path& file);

// One article's body from its source's bytes, by the source's extension: rows
// of 160 bytes. `sauce` receives a picture's SAUCE record.
std::vector<std::uint8_t> ImportSource(std::span<const std::uint8_t> bytes, const std::filesystem::path& source,
                                       std::uint8_t attribute, Typography typography, std::optional<Sauce>& sauce,
                                       const BuildMessages& messages);

// The issue's bytes. Every source is read before a failure is thrown, so one
// run tells all the faults of all of them.
std::vector<std::uint8_t> BuildIssue(const Manifest& manifest, const BuildMessages& messages);

}  // namespace vesk::pack
