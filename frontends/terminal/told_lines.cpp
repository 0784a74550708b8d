/*
 * Joins told lines into bytes for the terminal; Next goes through the teller, which remembers what
 * was told, while Closing reads the screen without that memory.
 */
#include "frontends/terminal/told_lines.h"

#include <vector>

namespace vesk {
namespace {

std::string AsTerminalLines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

}  // namespace

std::string ToldLines::Next(const Machine& machine) { return AsTerminalLines(teller_.Tell(machine.Words())); }

std::string ToldLines::Closing(const Machine& machine) {
  return AsTerminalLines(ConsoleLinesToTell(machine.Screen(), machine.Frame().cursor_row));
}

}  // namespace vesk
