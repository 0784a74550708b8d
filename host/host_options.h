// The host's command line: host options first (--video, --audio, --dir, --keys,
// --scale, --dump, --realtime, --help, --version), then the program's own command line,
// whose first argument becomes the command switch.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vesk {

struct HostOptions {
  std::string video = "auto";  // auto, sdl, terminal, none
  std::string audio = "auto";  // auto, none, wav:PATH
  std::string scale = "whole"; // the window's picture: whole (multiples) or 4:3
  std::string dir;             // run in this directory; empty: the current one
  std::string keys;            // the key script's text
  std::string dump;            // dump the screen here when the program ends
  bool realtime = false;
  bool help = false;
  bool version = false;
  std::vector<std::string> program_args;
};

// Returns the options, or std::nullopt with `error` naming what is wrong.
std::optional<HostOptions> ParseHostOptions(const std::vector<std::string>& args, std::string& error);

std::string HostUsage();

}  // namespace vesk
