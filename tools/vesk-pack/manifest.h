// The manifest of an issue, in TOML: the articles in index order and the 17
// fonts, each with its source file (relative to the manifest's folder).
//   [[article]]  title, author, category, kind, source, attribute (optional)
//   [[font]]     name, source
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/vesk-pack/issue_layout.h"

namespace vesk::pack {

struct ManifestArticle {
  // Code page 437. Title and author may be left out for ANSI art with SAUCE.
  std::optional<std::string> title, author;
  std::string category, kind;
  std::filesystem::path source;
  std::uint8_t attribute = 7;  // the starting attribute of a text source
  std::int64_t line = 0;       // where the entry starts in the manifest
};

struct ManifestFont {
  std::string name;
  std::filesystem::path source;
  std::int64_t line = 0;
};

struct Manifest {
  std::filesystem::path file;
  std::vector<ManifestArticle> articles;
  std::vector<ManifestFont> fonts;
};

Manifest ReadManifest(const std::filesystem::path& file);

// The issue's bytes. `note` hears what is worth saying without being an error
// (glyphs a font lacks).
std::vector<std::uint8_t> BuildIssue(const Manifest& manifest, const std::function<void(const std::string&)>& note);

}  // namespace vesk::pack
