// modgen: writes a ProTracker module from one of our scores.
//   modgen OUTPUT.mod INPUT.score
// The file is written beside the target and renamed over it when complete.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/modgen/mod_writer.h"
#include "tools/modgen/score.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: modgen OUTPUT.mod INPUT.score\n";
    return 2;
  }
  std::ifstream in(argv[2], std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  vesk::modgen::Song song;
  std::string error;
  if (!in || !vesk::modgen::ParseScore(text.str(), song, error)) {
    std::cerr << argv[2] << ": " << (in ? error : "cannot read") << "\n";
    return 1;
  }
  const auto bytes = vesk::modgen::WriteMod(song, error);
  if (bytes.empty()) {
    std::cerr << argv[2] << ": " << error << "\n";
    return 1;
  }
  const std::filesystem::path target = argv[1];
  const std::filesystem::path temporary = target.string() + ".tmp";
  std::ofstream out(temporary, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  std::error_code ec;
  if (!out.flush() || (out.close(), std::filesystem::rename(temporary, target, ec), ec)) {
    std::cerr << argv[1] << ": cannot write\n";
    std::filesystem::remove(temporary, ec);
    return 1;
  }
  return 0;
}
