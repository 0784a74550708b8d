// The parser and the usage, both read off the option table.
#include "host/host_options.h"

#include <algorithm>
#include <string_view>

namespace vesk {
namespace {

const HostOption* Find(std::string_view name) {
  const auto options = HostOptionTable();
  const auto found = std::ranges::find(options, name, &HostOption::name);
  return found == options.end() ? nullptr : &*found;
}

// One --name or --name=value into `o`; false with `error` naming what is wrong.
bool Take(std::string_view arg, HostOptions& o, std::string& error) {
  const std::size_t eq = arg.find('=');
  const bool has_value = eq != std::string_view::npos;
  const std::string name(arg.substr(0, eq));
  const std::string value = has_value ? std::string(arg.substr(eq + 1)) : std::string();
  const HostOption* option = Find(name);
  if (!option || (option->takes == Takes::Nothing && has_value)) {
    error = "unknown option " + std::string(arg);
    return false;
  }
  const bool needs_value = option->takes == Takes::Value || option->takes == Takes::ValueOrEmpty;
  if ((needs_value && !has_value) || ((option->takes == Takes::Value || option->takes == Takes::ValueOrBare) &&
                                      has_value && value.empty())) {
    error = "option " + name + " needs a value (" + name + "=...)";
    return false;
  }
  if (option->take(o, value, error)) return true;
  if (error.empty()) {
    error = "unknown " + std::string(option->value_kind) + " '" + value + "' (" + std::string(option->allowed) + ")";
  }
  return false;
}

// --list and --read print the text and run no reader, so nothing that
// drives or records a run goes with them.
bool TextOptionsFit(const HostOptions& o, std::string& error) {
  const bool prints_text = o.list || !o.read.empty();
  if (o.ansi && o.read.empty()) {
    error = "--ansi goes with --read=N";
  } else if (o.list && !o.read.empty()) {
    error = "--list and --read=N print one thing at a time";
  } else if (prints_text && (!o.keys.empty() || !o.dump.empty() || !o.record.empty() || !o.program_args.empty() ||
                             o.reload || !o.open.empty() || o.no_intro)) {
    error = "--list and --read=N print the issue's text and run no reader: --keys, --dump, --record, --reload, "
            "--open, --no-intro and a switch do not go with them";
  } else {
    return true;
  }
  return false;
}

// A board's reader is started by its server for strangers: no option may make
// it write a file or read one the config does not name, nor open a window on
// the server (the window alone takes screenshots, F12). The server's unit
// chooses the folder it runs in.
bool BoardOptionsFit(const HostOptions& o, std::string& error) {
  if (!o.board) return true;
  if (!o.dump.empty() || !o.record.empty() || o.audio == AudioChoice::Wav || !o.dir.empty() || o.keys_from_file) {
    error = "--board writes no file and reads only the issue: --dump, --record, --audio=wav, --dir and --keys=@FILE "
            "do not go with it";
  } else if (o.video == VideoMode::Sdl || o.list || !o.read.empty() || o.reload) {
    error = "--board serves the reader on its terminal: --video=sdl, --list, --read and --reload do not go with it";
  } else {
    return true;
  }
  return false;
}

// An option's lines in the usage: its head, then its words in a column, a line
// after a line break in them.
void AddUsageLines(const HostOption& option, std::string& usage) {
  constexpr std::size_t kWordsColumn = 22;
  std::string line = "  ";
  if (!option.usage_head.empty()) {
    line += option.usage_head;
  } else {
    line += std::string(option.name) + (option.value_word.empty() ? "" : "=") + std::string(option.value_word);
  }
  for (std::string_view words = option.usage; !words.empty();) {
    const std::size_t end = std::min(words.find('\n'), words.size());
    line.resize(std::max(line.size() + 1, kWordsColumn), ' ');
    usage += line;
    usage += words.substr(0, end);
    usage += '\n';
    line.clear();
    words.remove_prefix(std::min(end + 1, words.size()));
  }
  if (!line.empty()) usage += line + '\n';
}

}  // namespace

std::string HostUsage() {
  std::string usage =
      "usage: vesk [HOST OPTIONS] [SWITCH]\n"
      "Reads the VESK Magazine issue in the current directory (or --dir).\n"
      "  SWITCH              the magazine's own: /H help, /C sound setup\n";
  for (const HostOption& option : HostOptionTable()) {
    if (!option.usage.empty() || !option.usage_head.empty()) AddUsageLines(option, usage);
  }
  return usage;
}

std::optional<HostOptions> ParseHostOptions(const std::vector<std::string>& args, std::string& error) {
  HostOptions o;
  std::size_t i = 0;
  for (; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--") {
      ++i;
      break;
    }
    if (!arg.starts_with("--")) break;
    if (!Take(arg, o, error)) return std::nullopt;
  }
  o.program_args.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
  if (!TextOptionsFit(o, error) || !BoardOptionsFit(o, error)) return std::nullopt;
  return o;
}

}  // namespace vesk
