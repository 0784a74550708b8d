// Dumps of the machine's screen, chosen by the file's extension:
//   .txt  25 lines of UTF-8 (code page 437 through Unicode, NUL as a blank)
//   .bin  the 4000 bytes of the text buffer      .pal  the 768 bytes of the DAC
//   .png  the VGA picture, 720x400               .ans  code page 437 with colours
#pragma once

#include <filesystem>
#include <string>

#include "platform/machine.h"

namespace vesk {

// Returns an empty string on success, otherwise what went wrong.
std::string WriteDump(const Machine& machine, const std::filesystem::path& path);

// The screen as 25 lines of UTF-8, each ended by "\n".
std::string ScreenText(const ScreenBytes& screen);

}  // namespace vesk
