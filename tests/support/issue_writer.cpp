/*
 * Builds small data files for the tests in stages. Lines of text become rows of screen cells, the
 * articles and fonts go through the packer's own AssembleIssue, and the resulting bytes are
 * written to disk. WriteIssue chains these steps, while a test with bytes of its own can enter at
 * the last one, WriteDataFile.
 */
#include "tests/support/issue_writer.h"

#include <fstream>
#include <stdexcept>

#include "platform/builtin_font.h"

namespace vesk::testing {

FixtureArticle FixtureArticle::FromText(std::string title, std::string author, std::string category,
                                        std::string kind, const std::vector<std::string>& lines,
                                        std::uint8_t attribute) {
  FixtureArticle article{std::move(title), std::move(author), std::move(category), std::move(kind), {}};
  for (const auto& line : lines) {
    // A cell is the character and then its attribute: "Hi" in attribute 7 gives 'H', 7, 'i', 7 and
    // 78 blanks, each with a 7.
    for (int c = 0; c < kColumns; ++c) {
      article.body.push_back(c < static_cast<int>(line.size()) ? static_cast<std::uint8_t>(line[c]) : ' ');
      article.body.push_back(attribute);
    }
  }
  return article;
}

pack::PackedFonts FixtureFonts() {
  pack::PackedFonts fonts;
  for (int k = 1; k <= font_layout::kFonts; ++k) {
    auto& font = fonts[k - 1];
    font.name = std::string("Font ") + (k < 10 ? "0" : "") + std::to_string(k);
    font.glyphs = BuiltinFont();
    // c * kGlyphBytes is where glyph c begins, so any one glyph tells its font: font 17 has 0x11
    // there.
    for (int c = 0; c < 256; ++c) font.glyphs[c * kGlyphBytes] = static_cast<std::uint8_t>(k);
  }
  return fonts;
}

std::vector<std::uint8_t> IssueBytes(const std::vector<FixtureArticle>& articles, const pack::PackedFonts& fonts) {
  std::vector<pack::PackedArticle> packed;
  for (const auto& a : articles) packed.push_back({a.title, a.author, a.category, a.kind, a.body});
  return pack::AssembleIssue(packed, fonts);
}

std::filesystem::path WriteDataFile(const std::filesystem::path& dir, const std::vector<std::uint8_t>& bytes) {
  const auto path = dir / "vesk.dat";
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Flushing brings out a failed open or write here, before a test reads a missing or cut-off
  // file.
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
  return path;
}

std::filesystem::path WriteIssue(const std::filesystem::path& dir, const std::vector<FixtureArticle>& articles,
                                 const pack::PackedFonts& fonts) {
  return WriteDataFile(dir, IssueBytes(articles, fonts));
}

}  // namespace vesk::testing
