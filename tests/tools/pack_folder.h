// vesk-pack run in-process on a folder made for the test: a raw font named 17
// times and the sources given, beside a manifest.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/magazine_run.h"
#include "tools/vesk-pack/commands.h"

namespace vesk::pack {

struct Ran {
  int exit_code;
  std::string out, err;
};

inline Ran Pack(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int code = RunVeskPack(args, out, err);
  return {code, out.str(), err.str()};
}

inline void WriteText(const std::filesystem::path& file, std::string_view text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

inline std::string FontEntries(int count = 17) {
  std::string fonts;
  for (int k = 1; k <= count; ++k) fonts += "[[font]]\nname = \"Font " + std::to_string(k) + "\"\nsource = \"f.fnt\"\n";
  return fonts;
}

// A folder with a raw font and the given sources; the manifest's articles first.
inline std::filesystem::path Folder(const std::string& name, const std::string& articles,
                                    const std::vector<std::pair<std::string, std::string>>& sources) {
  const auto dir = vesk::testing::FreshDirectory(name);
  WriteText(dir / "f.fnt", std::string(4096, '\x3C'));
  for (const auto& [file, text] : sources) WriteText(dir / file, text);
  WriteText(dir / "manifest.toml", articles + FontEntries());
  return dir;
}

}  // namespace vesk::pack
