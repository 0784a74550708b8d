// The host's command line: host options first (some print the text
// instead of running the reader), then the program's own command line, whose
// first argument becomes the command switch.
// Each option is one row of a table (host_option_table.cpp) that the parser,
// the usage and the manual page all read. No state.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/sdl/picture_layout.h"
#include "frontends/terminal/terminal_kind.h"

namespace vesk {

// --video: auto (the window when a display is there, else the terminal or none),
// the window, the terminal, the terminal's line mode (the screen's words as
// plain lines, for screen readers and braille), or none (the headless machine
// in virtual time).
enum class VideoMode { Auto, Sdl, Terminal, Lines, None };
// --audio: auto (a sound device if one opens), none, or wav:PATH.
enum class AudioChoice { Auto, None, Wav };

// What the options ask of the terminal session, filled by their rows and handed
// over as one: an option for the terminal is a field here, its row and its use,
// and no signature on the way changes.
struct TerminalRequest {
  PixelChoice pixels = PixelChoice::Auto;  // whether the picture may be shown as images
  bool told_lines = false;                 // the line mode: the screen's words as plain lines
  // --baud: the output paced at a line's bits a second; 0: unpaced. A board's
  // configured default, once there is one, is put here before the options.
  int baud = 0;
};

struct HostOptions {
  VideoMode video = VideoMode::Auto;
  AudioChoice audio = AudioChoice::Auto;
  std::string wav_path;        // with AudioChoice::Wav
  Scaling scale = Scaling::Whole;  // --scale: whole multiples of 720x400, or the monitor's 4:3
  TerminalRequest terminal;    // with --video=terminal (or auto on a terminal)
  std::string dir;             // run in this directory; empty: the current one
  std::string keys;            // the key script's text
  bool keys_from_file = false; // --keys=@FILE
  std::string dump;            // dump the screen here when the program ends
  std::string record;          // the run as a clip into this file
  bool realtime = false;
  bool reload = false;         // take a rebuilt data file at the next main menu
  std::string open;            // start at this article (as typed: checked against the index)
  bool no_intro = false;
  bool help = false;
  bool version = false;
  bool list = false;           // print the index
  std::string read;            // print this article (as typed: checked against the index)
  bool ansi = false;           // --read's article with its colours
  bool board = false;          // a reader for strangers: nothing written, limits set
  std::string board_config;    // --board=CONFIG; empty: the built-in settings
  std::vector<std::string> program_args;
};

// Whether an option is written bare (--list), with a value (--dir=DIR), or
// either (--board, --board=CONFIG); a key script may be empty (--keys=), no
// other value may.
enum class Takes { Nothing, Value, ValueOrEmpty, ValueOrBare };

// One host option. `take` puts its value into the options; false with `error`
// empty says the value is not one of `allowed`, with `error` set why it failed.
struct HostOption {
  std::string_view name = {};            // with its dashes: "--video"
  Takes takes = Takes::Nothing;
  std::string_view value_word = {};      // the value as the usage names it: MODE in --video=MODE
  std::string_view value_kind = {};      // "video mode" in "unknown video mode 'vga' (...)"
  std::string_view allowed = {};         // the values it takes, as that error lists them
  std::string_view usage = {};           // its words in the usage, a line each; none: told in another's
  std::string_view usage_head = {};      // the usage's name for it where not name=WORD
  std::string_view manual = {};          // the manual page's item: its head line, then roff
  bool (*take)(HostOptions& options, const std::string& value, std::string& error) = nullptr;
};

// The options in the order the usage lists them.
std::span<const HostOption> HostOptionTable();

// Returns the options, or std::nullopt with `error` naming what is wrong.
std::optional<HostOptions> ParseHostOptions(const std::vector<std::string>& args, std::string& error);

std::string HostUsage();

}  // namespace vesk
