// Writes a Song as a ProTracker module: "M.K.", four channels, 31 sample slots.
// Equal 64-row stretches of the song share one pattern.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/modgen/song.h"

namespace vesk::modgen {

// The ProTracker period of note 0..35 (C-1 to B-3) at finetune 0.
int NotePeriod(int note);

// Returns the module's bytes, or an empty vector with `error` set when the song
// does not fit the format (over 128 positions or 64 patterns, a sample too long).
std::vector<std::uint8_t> WriteMod(const Song& song, std::string& error);

}  // namespace vesk::modgen
