// On Windows no board is offered: the limits a board's reader runs under
// (address space, CPU time, no core files, file size 0) are POSIX's.
#include "host/board.h"

namespace vesk {

std::optional<BoardSettings> StartBoard(const std::string&, std::string& error) {
  error = "--board serves a board from a POSIX server; it is not offered on Windows";
  return std::nullopt;
}

}  // namespace vesk
