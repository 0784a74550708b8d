// The paths a manifest names, on any bytes: the first byte picks how the
// manifest itself is named (bare from its folder, "./", absolute, from the
// folder above) and whether the rest names an article's source or the fonts'.
// The rest stands between the quotes of `source = "..."` (TOML escapes and
// all) in a folder holding a text, a font, a subfolder, a link out of the
// folder and a link that loops. Whatever it names may only end in the tool's
// one-line error: any other exception escapes and is a finding.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/vesk-pack/manifest.h"
#include "tools/vesk-pack/pack_error.h"

namespace {

void Write(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

std::filesystem::path scratch_folder;

void RemoveScratch() {
  std::error_code ec;
  std::filesystem::remove_all(scratch_folder, ec);
}

// The folder above the issue's, made once and removed at the end: issue/ and elsewhere/ in it.
std::filesystem::path Scratch() {
  static const std::filesystem::path scratch = [] {
    char name[] = "/tmp/manifest-paths-fuzz-XXXXXX";
    if (!mkdtemp(name)) std::abort();
    scratch_folder = name;
    std::atexit(RemoveScratch);
    const std::filesystem::path top(name), issue = top / "issue";
    std::filesystem::create_directories(issue / "sub");
    std::filesystem::create_directories(top / "elsewhere");
    Write(issue / "a.txt", "hello\n");
    Write(issue / "sub" / "b.ans", "\x1b[1;33mart");
    Write(issue / "f.fnt", std::string(4096, '\x3C'));
    Write(top / "elsewhere" / "a.txt", "outside\n");
    std::filesystem::create_directory_symlink("../elsewhere", issue / "out");
    std::filesystem::create_symlink("loop", issue / "loop");
    return top;
  }();
  return scratch;
}

std::string Manifest(const std::string& article_source, const std::string& font_source) {
  std::string text = "[[article]]\ntitle = \"T\"\nauthor = \"A\"\ncategory = \"C\"\nkind = \"ART\"\nsource = \"" +
                     article_source + "\"\n";
  for (int k = 1; k <= 17; ++k) text += "[[font]]\nname = \"F\"\nsource = \"" + font_source + "\"\n";
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::filesystem::path top = Scratch();
  const std::string named(reinterpret_cast<const char*>(data + 1), size - 1);
  const bool fonts = (data[0] & 4) != 0;
  Write(top / "issue" / "issue.toml", fonts ? Manifest("a.txt", named) : Manifest(named, "f.fnt"));
  const std::filesystem::path namings[] = {"issue.toml", "./issue.toml", top / "issue" / "issue.toml",
                                           "../issue/issue.toml"};
  // In the issue's folder for the run alone: libFuzzer names its corpus from the folder it started in.
  const auto started_in = std::filesystem::current_path();
  std::filesystem::current_path(top / "issue");
  try {
    const vesk::pack::Manifest manifest = vesk::pack::ReadManifest(namings[data[0] % 4]);
    vesk::pack::BuildIssue(manifest, {[](const std::string&) {}, [](const std::string&) {}});
  } catch (const vesk::pack::PackError&) {
  }
  std::filesystem::current_path(started_in);
  return 0;
}
