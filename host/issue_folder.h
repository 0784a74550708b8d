// Where the reader finds its issue when the current directory holds none: the
// folder installed with it or the one its build made, found beside the
// executable. It becomes the machine's read-only search path, behind the current
// directory, as DOS's APPEND; the current directory stays where exports land.
// Stateless.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/os/host_file.h"  // OwnExecutable

namespace vesk {

// The folders tried, in order, for an executable at `exe`:
//   1. <exe's folder>/../share/vesk/x005  (installed: P/bin/vesk, P/share/vesk/x005)
//   2. <exe's folder>/issue               (a build tree: build/vesk, build/issue)
std::vector<std::filesystem::path> IssueFolderCandidates(const std::filesystem::path& exe);

// The first candidate that holds the data file (in any case, as a regular file).
std::optional<std::filesystem::path> FindIssueFolder(const std::filesystem::path& exe);

}  // namespace vesk
