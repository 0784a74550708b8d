// Builds again at each save of the files a build read. The host's form is chosen
// by CMake: on POSIX systems with Linux's inotify (a wait blocks in read() until a
// followed file is written, moved into place or removed, then lets the burst of
// events a save makes settle, so one save builds once; files beside them, swap
// files and the output, are never heard; a file is followed by the name the
// manifest gives it and, through a link, by the file it leads to as well); on
// Windows it refuses in one line.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <vector>

namespace vesk::pack {

// One build, returning the files it read (the ones to follow until the next).
using BuildReading = std::function<std::vector<std::filesystem::path>()>;

// Builds, then again after each save once `settle` has passed without another
// event, until the process is ended. Fails with a PackError when the host
// cannot follow files.
[[noreturn]] void BuildAtEverySave(const BuildReading& build, std::chrono::milliseconds settle);

}  // namespace vesk::pack
