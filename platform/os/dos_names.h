// File names as DOS sees them on the host's file system: code page 437 on the
// program's side and UTF-8 on the host's, and without regard to case (the letters
// a to z match A to Z, as DOS compares names). Stateless.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vesk {

// The host's spelling of a name the program gives in code page 437.
std::filesystem::path HostName(std::string_view cp437);
// The program's spelling of a host path; std::nullopt when code page 437 cannot
// show it (or it is not UTF-8).
std::optional<std::string> DosName(const std::filesystem::path& host);

// Equal as DOS compares names: the letters without regard to case.
bool SameDosName(std::string_view a, std::string_view b);

// `name` under `dir` as the host spells the entries that exist: each part of the
// name that is not there as typed is the directory's entry of the same DOS name
// (the first in byte order when several differ only in case); parts that match
// nothing stay as typed, so a new file is created with the name as given.
std::filesystem::path MatchCase(const std::filesystem::path& dir, const std::filesystem::path& name);

}  // namespace vesk
