// The issue's music as the editors' tool sees it: the six module files the
// reader looks for beside its data file (fixed names, for the reader's music
// menu names its tracks itself), placeholders that play for a new issue, and
// what check says of the files in an issue's folder. Stateless.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vesk::pack {

struct IssueModule {
  const char* file;   // as the reader asks for it; found whatever its case
  const char* plays;  // when the reader plays it, for check's words
};
inline constexpr IssueModule kIssueModules[] = {
    {"adsr.mod", "at start-up and as the music menu's \"adsr\""},
    {"adsr2.mod", "as the music menu's \"adsr part b\""},
    {"free.mod", "as the music menu's \"free runner\""},
    {"shades.mod", "as the music menu's \"shades of noise\""},
    {"armani.mod", "as the music menu's \"armanis dream\""},
    {"1.mod", "after the sound setup (vesk /C)"},
};

// A short looping tune for the k-th module (from 0), each a semitone higher
// than the last so that the music menu's choices sound apart: a 4-channel
// ProTracker module.
std::vector<std::uint8_t> PlaceholderModule(std::size_t k);

// What the modules in `folder` give to say. With none of them there the
// magazine runs silent, which may be meant: check's summary says so. A set
// with some missing, or a file that cannot be read or is no module the reader
// plays, is likely a mistake: a warning each, naming the file and when it
// would play.
struct MusicFindings {
  bool none_there = false;
  std::vector<std::string> warnings;
};
MusicFindings ExamineMusic(const std::filesystem::path& folder);

}  // namespace vesk::pack
