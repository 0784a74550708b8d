// vesk-pack: makes and inspects the data file of an issue.
#include <iostream>
#include <string>
#include <vector>

#include "platform/host_signals.h"
#include "tools/vesk-pack/commands.h"

int main(int argc, char** argv) {
  vesk::IgnoreFileSizeLimitSignal();
  const std::vector<std::string> args(argv + 1, argv + argc);
  return vesk::pack::RunVeskPack(args, std::cout, std::cerr);
}
