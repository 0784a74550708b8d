// The paths a manifest names, as editors write them: each good spelling builds
// and each mistake is one line at the manifest's line, exit code 1, nothing
// written; none of them ends the tool in an abort, however the manifest itself
// is named on the command line. Extensions count whatever their case, and -o
// never names one of the command's inputs.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <map>
#include <memory>

#include "tests/support/file_contents.h"
#include "tests/tools/pack_folder.h"
#include "tools/vesk-pack/font_source.h"

namespace vesk::pack {
namespace {

// Sets the current folder for the life of the object, as an editor's shell does.
class InFolder {
 public:
  explicit InFolder(const std::filesystem::path& folder) : before_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~InFolder() { std::filesystem::current_path(before_); }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  std::filesystem::path before_;
};

std::string ArticleNaming(const std::string& source, const std::string& kind = "ART") {
  return "[[article]]\ntitle = \"T\"\nauthor = \"A\"\ncategory = \"C\"\nkind = \"" + kind + "\"\nsource = \"" + source +
         "\"\n";
}

// The article on trial (its source on line 6), then one for each other section
// so that a good build has nothing to warn of; then the 17 fonts (the first
// one's source on line 45).
std::string ManifestNaming(const std::string& article_source, const std::string& font_source) {
  std::string manifest = ArticleNaming(article_source);
  for (const char* kind : {"EDIT", "INTER", "ANS", "TUT", "PAST", "ABOUT"}) {
    manifest += ArticleNaming(std::string_view(kind) == "ANS" ? "p.ans" : "a.txt", kind);
  }
  for (int k = 1; k <= 17; ++k) manifest += "[[font]]\nname = \"F\"\nsource = \"" + font_source + "\"\n";
  return manifest;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

TEST(ManifestPaths, EverySpellingBuildsOrIsToldAtItsLineWithoutAnAbort) {
  struct Case {
    const char* name;
    std::string article_source, font_source;
    std::string told;  // after "LINE: the source ", or empty for a good spelling
    int line = 6;      // the source key's line: the article's, the first font's, 0 for the source's own
  };
  const auto dir = vesk::testing::FreshDirectory("paths");
  const auto issue = dir / "issue";
  const auto elsewhere = dir / "elsewhere";
  WriteText(issue / "a.txt", "hello\n");
  WriteText(issue / "p.ans", "picture\n");
  WriteText(issue / "f.fnt", std::string(4096, '\x3C'));
  WriteText(issue / "sub" / "b.txt", "in a folder\n");
  WriteText(elsewhere / "a.txt", "someone else's\n");
  WriteText(elsewhere / "fonts" / "f.fnt", std::string(4096, '\x3C'));
  std::filesystem::create_directory_symlink(elsewhere / "fonts", issue / "fonts");
  const Case cases[] = {
      {"a bare name", "a.txt", "f.fnt", ""},
      {"./", "./a.txt", "./f.fnt", ""},
      {"a folder", "sub/b.txt", "f.fnt", ""},
      {"a way through a folder and back", "sub/../a.txt", "sub/./../f.fnt", ""},
      {"absolute, inside", (issue / "a.txt").string(), (issue / "f.fnt").string(), ""},
      {"a typo'd folder", "atricles/a.txt", "f.fnt", "atricles/a.txt does not exist"},
      {"backslashes", "sub\\\\b.txt", "f.fnt",
       "sub\\b.txt does not exist (a manifest names its sources from its own folder, with / between folders)"},
      {"a drive letter", "C:\\\\art\\\\a.txt", "f.fnt", "C:\\art\\a.txt does not exist (a manifest names"},
      {"../", "../elsewhere/a.txt", "f.fnt", "../elsewhere/a.txt is refused: its path leads out of the manifest's folder"},
      {"absolute, outside", (elsewhere / "a.txt").string(), "f.fnt", "a.txt is refused: its path leads out"},
      {"a fonts folder linked from elsewhere", "a.txt", "fonts/f.fnt",
       "fonts/f.fnt is refused: a link on its way points out of the manifest's folder (--allow-outside packs it)", 45},
      {"a folder for a file", "sub", "f.fnt", "sub: is a directory", 0},
      {"an empty name", "", "f.fnt", "'s name is empty"},
      {"a NUL inside", "a.txt\\u0000.bin", "f.fnt", "'s name holds a NUL character"},
  };
  WriteText(issue / "issue.toml", "");
  const auto absolute_manifest = (issue / "issue.toml").string();
  const struct {
    std::filesystem::path cwd;
    std::string manifest;
  } namings[] = {{issue, "issue.toml"}, {issue, "./issue.toml"}, {dir, absolute_manifest}};
  for (const auto& c : cases) {
    WriteText(issue / "issue.toml", ManifestNaming(c.article_source, c.font_source));
    for (const auto& naming : namings) {
      SCOPED_TRACE(std::string(c.name) + ", the manifest named " + naming.manifest);
      const InFolder in(naming.cwd);
      for (const char* command : {"build", "check"}) {
        const auto r = Pack({command, naming.manifest, "-o", "vesk.dat"});
        if (c.told.empty()) {
          EXPECT_EQ(r.exit_code, 0) << command << ": " << r.err;
          EXPECT_EQ(r.err.find("vesk-pack:"), std::string::npos) << command << ": " << r.err;
          continue;
        }
        EXPECT_EQ(r.exit_code, 1) << command << ": " << r.err;
        const auto lines = Lines(r.err);
        ASSERT_FALSE(lines.empty()) << command;
        const std::string at = "vesk-pack: " + (c.line == 0 ? std::string()
                                                            : naming.manifest + ": line " + std::to_string(c.line) +
                                                                  ": the source");
        EXPECT_TRUE(lines[0].starts_with(at)) << command << ": " << r.err;
        EXPECT_NE(lines[0].find(c.told), std::string::npos) << command << ": " << r.err;
        // One line for each entry naming the source: one article, or the 17 fonts.
        EXPECT_EQ(lines.size(), c.line == 45 ? 17u : 1u) << command << ": " << r.err;
      }
      EXPECT_EQ(std::filesystem::exists(naming.cwd / "vesk.dat"), c.told.empty());
      std::filesystem::remove(naming.cwd / "vesk.dat");
    }
  }
}

// Names in capitals, as DOS wrote them and as art packs still carry them: the
// manifest, each kind of source, a packed font, each kind of output.
TEST(ManifestPaths, ExtensionsAreTakenWhateverTheirCase) {
  const std::string manifest = ArticleNaming("A.TXT", "EDIT") + ArticleNaming("P.Ans", "ANS") +
                               ArticleNaming("C.BIN", "ART");
  std::string fonts;
  for (int k = 1; k <= 17; ++k) fonts += "[[font]]\nname = \"F\"\nsource = \"" + std::string(k == 5 ? "BAD.PSF" : "F.PSF.GZ") + "\"\n";
  const auto dir = Folder("capitals", "", {{"A.TXT", "|15hello\n"}, {"P.Ans", "\x1b[1;33mart"},
                                           {"C.BIN", std::string(160, 'x')}, {"BAD.PSF", std::string(100, 'x')}});
  {
    FontBytes glyphs;
    glyphs.fill(0x18);
    const auto psf = ExportPsf2(glyphs);
    const std::unique_ptr<gzFile_s, int (*)(gzFile)> out(gzopen((dir / "F.PSF.GZ").c_str(), "wb"), gzclose);
    gzwrite(out.get(), psf.data(), static_cast<unsigned>(psf.size()));
  }
  // Font 5's entry starts on line 31: the three articles take 18 lines, each font 3.
  WriteText(dir / "ISSUE.TOML", manifest + fonts);
  const auto refused = Pack({"check", (dir / "ISSUE.TOML").string()});
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_EQ(refused.err, "vesk-pack: " + (dir / "ISSUE.TOML").string() + ": line 31: font 5: " +
                             (dir / "BAD.PSF").string() +
                             ": not a PSF or BDF font, and 100 bytes are not the 4096 of a raw 8x16 set\n");
  std::filesystem::copy_file(dir / "F.PSF.GZ", dir / "BAD.PSF", std::filesystem::copy_options::overwrite_existing);
  const auto built = Pack({"build", (dir / "ISSUE.TOML").string(), "-o", (dir / "VESK.DAT").string()});
  ASSERT_EQ(built.exit_code, 0) << built.err;
  const std::string data = (dir / "VESK.DAT").string();
  std::filesystem::create_directory(dir / "out");
  for (const auto& [record, output] : {std::pair{"1", "A.TXT"}, std::pair{"2", "P.ANS"}, std::pair{"3", "C.BIN"},
                                       std::pair{"2", "P.PNG"}}) {
    const auto r = Pack({"extract", data, record, "-o", (dir / "out" / output).string()});
    EXPECT_EQ(r.exit_code, 0) << output << ": " << r.err;
  }
  EXPECT_EQ(vesk::testing::FileContents(dir / "out" / "A.TXT"), "hello\n");
  EXPECT_EQ(vesk::testing::FileContents(dir / "out" / "C.BIN"), std::string(160, 'x'));
  const auto preview = Pack({"preview", (dir / "P.Ans").string(), "-o", (dir / "PREVIEW.PNG").string()});
  EXPECT_EQ(preview.exit_code, 0) << preview.err;
  EXPECT_EQ(vesk::testing::FileContents(dir / "PREVIEW.PNG"), vesk::testing::FileContents(dir / "out" / "P.PNG"));
}

// -o onto the manifest, a source, a font or the data file, however named: one
// line, exit 1, the input as it was; a name beside them is written as ever.
TEST(ManifestPaths, AnOutputThatIsOneOfTheInputsIsRefusedAndTheInputKept) {
  const auto dir = Folder("output", ArticleNaming("a.txt"), {{"a.txt", "hello\n"}});
  std::filesystem::create_symlink("manifest.toml", dir / "manifest-link");
  std::filesystem::create_hard_link(dir / "a.txt", dir / "a-hard.txt");
  std::filesystem::create_symlink(dir / "a.txt", dir / "a-link.ans");
  const std::string manifest = (dir / "manifest.toml").string();
  const std::string data = (dir / "issue.bin").string();
  ASSERT_EQ(Pack({"build", manifest, "-o", data}).exit_code, 0);
  const struct {
    std::vector<std::string> command;
    std::string output;  // as -o names it; the input it is follows "is "
  } cases[] = {
      {{"build", manifest}, "manifest.toml"},
      {{"build", manifest}, "./sub/../manifest.toml"},
      {{"build", manifest}, "manifest-link"},
      {{"build", manifest}, "a.txt"},
      {{"build", manifest}, "a-hard.txt"},
      {{"build", manifest}, "a-link.ans"},
      {{"build", manifest}, "f.fnt"},
      {{"extract", data, "1"}, "issue.bin"},
      {{"preview", (dir / "a-link.ans").string()}, "a.png"},
  };
  std::filesystem::create_directory(dir / "sub");
  std::filesystem::create_symlink(dir / "a.txt", dir / "a.png");
  std::map<std::string, std::string> before;
  for (const char* name : {"manifest.toml", "a.txt", "f.fnt", "issue.bin"}) {
    before[name] = vesk::testing::FileContents(dir / name);
  }
  for (const auto& c : cases) {
    auto args = c.command;
    args.insert(args.end(), {"-o", (dir / c.output).string()});
    const auto r = Pack(args);
    EXPECT_EQ(r.exit_code, 1) << c.output << ": " << r.err;
    EXPECT_NE(r.err.find(", one of the command's own inputs: it is left as it was"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    for (const auto& [name, bytes] : before) EXPECT_EQ(vesk::testing::FileContents(dir / name), bytes) << c.output;
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "manifest-link") && std::filesystem::is_symlink(dir / "a-link.ans"));
  }
  EXPECT_EQ(Pack({"build", manifest, "-o", (dir / "vesk.dat").string()}).exit_code, 0);
  EXPECT_EQ(vesk::testing::FileContents(dir / "vesk.dat"), before["issue.bin"]);
}

}  // namespace
}  // namespace vesk::pack
