// vesk-pack's speed: building an issue with 10 MB of bodies should take well
// under a second; listing a file of 256 records should be instant.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "tests/support/issue_writer.h"
#include "tests/support/magazine_run.h"
#include "tools/vesk-pack/commands.h"

namespace vesk {
namespace {

constexpr int kArticles = 64;
constexpr std::size_t kRowsEach = 1024;  // 64 x 1024 rows x 160 bytes = 10 MB

// The stream is a temporary, closed at the end of the statement, so the file is fully written
// before the packer opens it.
void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A manifest of 64 articles of 1024 rows each, as text or as raw cells.
std::filesystem::path TenMegabyteIssue(const std::string& kind) {
  const auto dir = testing::FreshDirectory("bench-" + kind);
  // 4096 bytes are 256 glyphs of 16 bytes; this one file serves all 17 font entries below.
  WriteFile(dir / "f.fnt", std::string(4096, '\x18'));
  std::string manifest;
  for (int n = 0; n < kArticles; ++n) {
    std::string source = "a";
    source += std::to_string(n) + (kind == "text" ? ".txt" : ".bin");
    std::string body;
    for (std::size_t r = 0; r < kRowsEach; ++r) {
      // A text row starts with |01 to |08, so row 9 gets |02; a cell row is 160 copies of the row
      // number's low byte, so row 256 is all zeros again.
      body += kind == "text" ? "|0" + std::to_string(r % 8 + 1) + "Row " + std::to_string(r) +
                                   " of a long article, in words that wrap nowhere.\n"
                             : std::string(160, static_cast<char>(r));
    }
    WriteFile(dir / source, body);
    manifest += "[[article]]\ntitle = \"t\"\nauthor = \"a\"\ncategory = \"c\"\nkind = \"ART\"\nsource = \"" + source + "\"\n";
  }
  for (int k = 1; k <= 17; ++k) manifest += "[[font]]\nname = \"F" + std::to_string(k) + "\"\nsource = \"f.fnt\"\n";
  WriteFile(dir / "manifest.toml", manifest);
  return dir;
}

// Gives the command in-memory streams, so what it writes there costs no console time; the callers
// take any result but 0 as failure.
int Pack(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  return pack::RunVeskPack(args, out, err);
}

void BuildIssue(benchmark::State& state, const std::string& kind) {
  const auto dir = TenMegabyteIssue(kind);
  const std::vector<std::string> args = {"build", (dir / "manifest.toml").string(), "-o", (dir / "vesk.dat").string()};
  for (auto _ : state) {
    if (Pack(args) != 0) state.SkipWithError("build failed");
  }
  // Counts 160 bytes a row for both kinds, 10,485,760 an iteration, though a text row's source is
  // shorter, so the two rates compare directly.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kArticles * kRowsEach * 160);
}

void BM_BuildIssueOfTextBodies(benchmark::State& state) { BuildIssue(state, "text"); }
void BM_BuildIssueOfCellBodies(benchmark::State& state) { BuildIssue(state, "cells"); }

void BM_ListAFileOf256Records(benchmark::State& state) {
  const auto dir = testing::FreshDirectory("bench-list");
  // 256 identical articles fill the index to the most records the reader loads.
  testing::WriteIssue(dir, std::vector<testing::FixtureArticle>(
                               256, testing::FixtureArticle::FromText("A title", "An author", "A category", "ARTUT", {"row"})));
  const std::vector<std::string> args = {"list", (dir / "vesk.dat").string()};
  for (auto _ : state) {
    if (Pack(args) != 0) state.SkipWithError("list failed");
  }
}

BENCHMARK(BM_BuildIssueOfTextBodies)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildIssueOfCellBodies)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListAFileOf256Records)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vesk
