// The entry of each of our programs: the host's command line as UTF-8 strings
// (on Windows from wmain's wide arguments), the program's name first. Each
// program defines ProgramMain; program_entry.cpp and program_entry_windows.cpp
// hold the host's own entry that calls it.
#pragma once

#include <string>
#include <vector>

namespace vesk {

int ProgramMain(std::vector<std::string> arguments);

}  // namespace vesk
