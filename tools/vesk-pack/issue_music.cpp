#include "tools/vesk-pack/issue_music.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/os/dos_names.h"
#include "tools/modgen/mod_writer.h"
#include "tools/modgen/score.h"
#include "tools/vesk-pack/pack_error.h"

namespace vesk::pack {
namespace {

// A lead over a bass, both held (sustain 1) so that no stretch of the loop is
// silent; TR is each module's transposition. Written with modgen's score.
constexpr std::string_view kPlaceholderScore =
    "title placeholder\n"
    "speed 6\n"
    "tempo 125\n"
    "sample lead square cycle=32 duty=0.50 harmonics=12 sustain=1 volume=40\n"
    "sample bass saw cycle=128 harmonics=14 sustain=1 volume=48\n"
    "text from vesk-pack new\n"
    "text put your module here\n"
    "pattern loop\n"
    "ch1 inst=lead step=8 tr=TR : C4 E4 G4 E4 C4 E4 G4 C5\n"
    "ch2 inst=bass step=16 tr=TR : C2 G1 A1 F1\n"
    "order loop\n";

// Where a module's signature stands, and the ones the reader plays (ProTracker,
// StarTrekker and their 6- and 8-channel kin); a module without one has 15
// samples, and its song length (1 to 128 positions) at byte 470.
constexpr std::size_t kSignatureAt = 1080;
constexpr std::array<std::string_view, 8> kSignatures = {"M.K.", "M!K!", "FLT4", "4CHN", "6CHN", "FLT8", "OCTA", "8CHN"};
constexpr std::size_t kOldSongLengthAt = 470;
constexpr std::size_t kOldHeaderBytes = 600;
// The reader reads no module larger than this.
inline constexpr InputLimit kModuleLimit{64u << 20, "a module"};

bool IsModule(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() >= kSignatureAt + 4) {
    const std::string_view signature(reinterpret_cast<const char*>(bytes.data()) + kSignatureAt, 4);
    if (std::ranges::find(kSignatures, signature) != kSignatures.end()) return true;
  }
  return bytes.size() >= kOldHeaderBytes && bytes[kOldSongLengthAt] >= 1 && bytes[kOldSongLengthAt] <= 128;
}

// Why the module cannot play, or nothing when it can.
std::optional<std::string> Unplayable(const std::filesystem::path& file) {
  try {
    if (IsModule(ReadRawFile(file, kModuleLimit))) return std::nullopt;
    return "is no module the reader plays (no ProTracker signature, nor a 15-sample module's song length)";
  } catch (const PackError& e) {
    const std::string why = e.lines.front();
    return why.substr(std::min(why.size(), file.string().size() + 2));  // the name is said once
  }
}

}  // namespace

std::vector<std::uint8_t> PlaceholderModule(std::size_t k) {
  std::string score(kPlaceholderScore);
  for (std::size_t at; (at = score.find("TR")) != std::string::npos;) score.replace(at, 2, std::to_string(k));
  modgen::Song song;
  std::string error;
  // The score is ours and fixed: a failure here is a fault of this program.
  if (!modgen::ParseScore(score, song, error)) throw std::logic_error("the placeholder score: " + error);
  auto bytes = modgen::WriteMod(song, error);
  if (bytes.empty()) throw std::logic_error("the placeholder module: " + error);
  return bytes;
}

MusicFindings ExamineMusic(const std::filesystem::path& folder) {
  MusicFindings findings;
  std::vector<std::string> missing;
  for (const IssueModule& m : kIssueModules) {
    const std::filesystem::path file = MatchCase(folder, m.file);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
      missing.push_back((folder / m.file).string() + " is missing: nothing plays " + m.plays);
    } else if (const auto why = Unplayable(file)) {
      findings.warnings.push_back(file.string() + " " + *why + ": nothing plays " + m.plays);
    }
  }
  findings.none_there = missing.size() == std::size(kIssueModules);
  if (!findings.none_there) findings.warnings.insert(findings.warnings.end(), missing.begin(), missing.end());
  return findings;
}

}  // namespace vesk::pack
