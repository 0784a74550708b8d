// vesk-pack: makes and inspects the data file of an issue.
#include <iostream>
#include <string>
#include <vector>

#include "platform/host_signals.h"
#include "platform/program_entry.h"
#include "tools/vesk-pack/commands.h"

int vesk::ProgramMain(std::vector<std::string> arguments) {
  vesk::IgnoreFileSizeLimitSignal();
  const std::vector<std::string> args(arguments.begin() + 1, arguments.end());
  return vesk::pack::RunVeskPack(args, std::cout, std::cerr);
}
