// Fuzzes the data file as the program reads it: the index, the font names and
// fonts, then a tour of every section that views and exports what it finds. A
// bad file may end the run only in the program's own ways; a crash, a hang or
// an access outside a buffer is a finding.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "tests/support/issue_writer.h"
#include "tests/support/magazine_run.h"
#include "tests/support/tour.h"

namespace {

const std::filesystem::path& WorkDirectory() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("vesk-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto& dir = WorkDirectory();
  vesk::testing::WriteDataFile(dir, {data, data + size});
  static const std::string keys = vesk::testing::TourKeys();
  const auto run = vesk::testing::RunMagazine(dir, keys);
  const bool known_end = run.exit_code == 0 || run.exit_code == 124 ||
                         run.console.find("Runtime error ") != std::string::npos;
  if (!known_end) __builtin_trap();
  return 0;
}
