// vesk-pack: makes and inspects the data file of an issue.
#include <iostream>
#include <string>
#include <vector>

#include "platform/os/host_signals.h"
#include "platform/os/program_entry.h"
#include "tools/vesk-pack/commands.h"

int vesk::ProgramMain(std::vector<std::string> arguments) {
  vesk::IgnoreFileSizeLimitSignal();
  const std::vector<std::string> args(arguments.begin() + 1, arguments.end());
  return vesk::pack::RunVeskPack(args, std::cout, std::cerr);
}
