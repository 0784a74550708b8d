// A new issue's folder, made by `vesk-pack new`: a manifest that names every
// section once, a placeholder source for each (a picture with SAUCE among
// them), the sample issue's 17 fonts copied beside them, and the six modules
// the reader plays as placeholder tunes. It builds without a warning and reads
// (and plays) as it is.
#pragma once

#include <filesystem>
#include <vector>

namespace vesk::pack {

// Where the sample issue's manifest is looked for, for the vesk-pack at `exe`:
// installed (P/bin/vesk-pack, P/share/doc/vesk/example/issue.toml), then the
// source tree this vesk-pack was built from.
std::vector<std::filesystem::path> ExampleManifestCandidates(const std::filesystem::path& exe);

// Makes `dir` (which must not exist, or be empty) and writes the skeleton in
// it, its fonts taken from the manifest `example`.
void WriteSkeleton(const std::filesystem::path& dir, const std::filesystem::path& example);

}  // namespace vesk::pack
