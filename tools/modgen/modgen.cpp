// modgen: writes a ProTracker module from one of our scores.
//   modgen OUTPUT.mod INPUT.score
// The file is written through a ReplacingFile: it appears only when complete.
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/os/replacing_file.h"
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
  if (const int failure = vesk::WriteFileReplacing(argv[1], bytes)) {
    std::cerr << argv[1] << ": cannot write: " << std::strerror(failure) << "\n";
    return 1;
  }
  return 0;
}
