// The host options as rows: how each is written, its usage and manual words, and
// what it does to the options. A new option is a row here and the place that
// uses its value. No state.
#include <array>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string_view>

#include "frontends/terminal/line_pace.h"
#include "host/host_options.h"

namespace vesk {
namespace {

// The take functions share one contract: true when the value was taken, false when it was refused,
// with `error` filled only by those that word the refusal themselves (TakeBaud and TakeKeys). The
// member pointer is a template argument, so each flag gets a plain function that a constexpr row
// can hold. The value is ignored, and a flag can only be switched on here.
template <bool HostOptions::*flag>
bool SetFlag(HostOptions& o, const std::string&, std::string&) {
  o.*flag = true;
  return true;
}

// Stores the value as it came, with no check. The --open and --read rows use this too, so their N
// is still text afterwards: `--read=abc` is accepted at this point, and the code that uses the
// string has to parse it and refuse it.
template <std::string HostOptions::*text>
bool SetText(HostOptions& o, const std::string& value, std::string&) {
  o.*text = value;
  return true;
}

// An option's values by name.
template <typename Value>
struct Named {
  std::string_view name;
  Value value;
};
// Choose matches these names exactly, case included. They are written out again in the --video
// row's allowed, usage and manual words, so a new mode has to be added there as well.
constexpr std::array<Named<VideoMode>, 5> kVideoModes{{
    {"auto", VideoMode::Auto},
    {"sdl", VideoMode::Sdl},
    {"terminal", VideoMode::Terminal},
    {"lines", VideoMode::Lines},
    {"none", VideoMode::None},
}};
constexpr std::array<Named<PixelChoice>, 4> kPixelChoices{{
    {"auto", PixelChoice::Auto},
    {"kitty", PixelChoice::Kitty},
    {"sixel", PixelChoice::Sixel},
    {"off", PixelChoice::Off},
}};
constexpr std::string_view kWavPrefix = "wav:";

// Value and N are deduced from the table, so one search serves both enums. `choice` is written
// only on a match: after an unknown name the option keeps the value it had before.
template <typename Value, std::size_t N>
bool Choose(const std::array<Named<Value>, N>& table, std::string_view name, Value& choice) {
  for (const auto& entry : table) {
    if (entry.name != name) continue;
    choice = entry.value;
    return true;
  }
  return false;
}

bool TakeVideo(HostOptions& o, const std::string& value, std::string&) {
  // An unknown name returns before told_lines is touched, so a refused value changes neither
  // field.
  if (!Choose(kVideoModes, value, o.video)) return false;
  // The line mode is the terminal with told lines, so the terminal's options have to know of it as
  // well. Assigning the comparison, instead of only ever setting true, keeps the two fields in
  // step if the handler runs again: `lines` and then `terminal` leaves told_lines false.
  o.terminal.told_lines = o.video == VideoMode::Lines;
  return true;
}
bool TakePixels(HostOptions& o, const std::string& value, std::string&) {
  // A refusal leaves `error` as it was; the row's value_kind and allowed words say what was
  // expected.
  return Choose(kPixelChoices, value, o.terminal.pixels);
}

// A whole number of bits a second in the line's range, written in digits only.
bool TakeBaud(HostOptions& o, const std::string& value, std::string& error) {
  int baud = 0;
  // from_chars takes no leading space or plus sign and ignores the locale. It stops at the first
  // character that is not part of the number, so `9600x` gives 9600 with `end` at the x. A number
  // too large for an int comes back as a failure, with baud still 0.
  const auto [end, failure] = std::from_chars(value.data(), value.data() + value.size(), baud);
  // One message covers each way to go wrong. The failure test catches an empty value, the end test
  // catches trailing characters, and the range test catches what from_chars lets through, such as
  // `-300`. Both ends of the range are accepted.
  if (failure != std::errc() || end != value.data() + value.size() ||
      baud < LinePace::kSlowest || baud > LinePace::kFastest) {
    // The bounds in this message come from LinePace, but the --baud row's usage and manual have
    // 300 and 115200 typed in, so a change to the constants needs those words changed too.
    error = "--baud=" + value + ": the line's speed is a number of bits a second from " +
            std::to_string(LinePace::kSlowest) + " to " + std::to_string(LinePace::kFastest);
    return false;
  }
  o.terminal.baud = baud;
  return true;
}

bool TakeScale(HostOptions& o, const std::string& value, std::string&) {
  // ScalingNamed knows the names and the row takes its allowed words from kScalingNames, so no
  // table of scales is kept here. An unknown name leaves o.scale alone.
  const auto scaling = ScalingNamed(value);
  if (scaling) o.scale = *scaling;
  return scaling.has_value();
}

bool TakeAudio(HostOptions& o, const std::string& value, std::string&) {
  // The auto and none cases leave wav_path as it was, so o.audio, and not a filled path, tells
  // where the music goes.
  if (value == "auto") {
    o.audio = AudioChoice::Auto;
  } else if (value == "none") {
    o.audio = AudioChoice::None;
  } else if (value.starts_with(kWavPrefix) && value.size() > kWavPrefix.size()) {
    o.audio = AudioChoice::Wav;
    // The size test above lets only a non-empty path get here: `wav:` alone is just the four
    // characters of the prefix and is refused, while `wav:out.wav` gives `out.wav`. The path is
    // only stored; no file is opened yet.
    o.wav_path = value.substr(kWavPrefix.size());
  } else {
    return false;
  }
  return true;
}

// --keys=SCRIPT, or --keys=@FILE read now, so that a file that is not there
// is said with the other bad options.
bool TakeKeys(HostOptions& o, const std::string& value, std::string& error) {
  // A leading @ always means a file, so a script given directly cannot begin with one. An empty
  // value counts as an empty script, which the row permits with Takes::ValueOrEmpty.
  if (!value.starts_with("@")) {
    o.keys = value;
    return true;
  }
  const std::string path = value.substr(1);
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  // Tests the file stream, not `content`: inserting an empty file sets the failbit of `content`
  // alone, so such a file passes as an empty script. A missing file already fails at opening, and
  // so does `--keys=@`, whose path is empty.
  if (!in) {
    error = "cannot read the key script file " + path;
    return false;
  }
  o.keys = content.str();
  // Once the text is in o.keys, nothing in it shows where it came from. The flag keeps the
  // difference, which matters because --board refuses a script read from a file but not one given
  // directly.
  o.keys_from_file = true;
  return true;
}

bool TakeBoard(HostOptions& o, const std::string& value, std::string&) {
  o.board = true;
  // May be empty, since --board can stand without a value; StartBoard takes an empty path as the
  // built-in settings. The config is not opened here, so a fault in it is not reported as a
  // refusal of this option.
  o.board_config = value;
  return true;
}

// Designated initialisers must follow the order in which HostOption declares its fields, and a
// field left out keeps its default: the rows without .takes are the plain flags, each set through
// SetFlag. --ansi and --version have no usage of their own; --read's usage tells of the first, and
// --help's usage_head names the second. The manual texts are raw strings, so roff's backslashes
// and line breaks stand as typed, and a line break added there goes into the manual's source.
constexpr HostOption kOptions[] = {
    {
        .name = "--video",
        .takes = Takes::Value,
        .value_word = "MODE",
        .value_kind = "video mode",
        .allowed = "auto, sdl, terminal, lines or none",
        .usage = "auto, sdl, terminal, lines (plain lines of the screen's words,\n"
                 "for screen readers and braille) or none (headless, virtual time)",
        .manual = R"roff(.BR \-\-video= \fIMODE\fR
How the machine is shown.
.B sdl
opens the window;
.B terminal
uses the terminal on standard input and output;
.B lines
is the line mode: the same terminal, told what each screen says as lines of
plain text, for a screen reader or a braille display (see
.BR "LINE MODE" );
.B none
is the headless machine in virtual time;
.B auto
(the default) opens the window when a display is named
.RB ( DISPLAY ", " WAYLAND_DISPLAY ")"
and no key script is given, else uses the terminal when standard input and
output are one, else runs headless with a key script, and without one ends
with exit status 2.
)roff",
        .take = TakeVideo,
    },
    {
        .name = "--audio",
        .takes = Takes::Value,
        .value_word = "OUT",
        .value_kind = "audio output",
        .allowed = "auto, none or wav:PATH",
        .usage = "auto, none, or wav:PATH (the music into a WAV file; PATH from --dir)",
        .manual = R"roff(.BR \-\-audio= \fIOUT\fR
Where the music goes:
.B auto
(the default) the sound device,
.B none
nowhere,
.BI wav: PATH
into a WAV file, paced by the machine's clock (on the headless machine a run of
N virtual seconds writes N seconds of sound).
A relative
.I PATH
is taken from the current directory, as an export's name is: with
.BR \-\-dir ,
from
.IR DIR .
A
.I PATH
that names one of the files the reader reads
.RB ( vesk.dat ,
a module), whatever its case or through a link, is refused with one line
on standard error and exit status 2.
)roff",
        .take = TakeAudio,
    },
    {
        .name = "--scale",
        .takes = Takes::Value,
        .value_word = "MODE",
        .value_kind = "scale",
        .allowed = kScalingNames,
        .usage = "the window's picture: whole (multiples, the default) or 4:3",
        .manual = R"roff(.BR \-\-scale= \fIMODE\fR
The window's picture:
.B whole
(the default) shows whole multiples of 720x400 pixels;
.B 4:3
shows the monitor's 4:3 picture, pixels taller than wide.
)roff",
        .take = TakeScale,
    },
    {
        .name = "--pixels",
        .takes = Takes::Value,
        .value_word = "MODE",
        .value_kind = "pixel mode",
        .allowed = "auto, kitty, sixel or off",
        .usage = "the terminal's picture as images with the magazine's fonts:\n"
                 "auto (where the terminal takes them), kitty, sixel or off",
        .manual = R"roff(.BR \-\-pixels= \fIMODE\fR
The terminal's picture as images, with the magazine's fonts (kitty's graphics
protocol, or sixel):
.B auto
(the default) where the terminal says it takes them,
.B kitty
or
.B sixel
as that one,
.B off
never (the screen as coloured characters).
)roff",
        .take = TakePixels,
    },
    {
        .name = "--baud",
        .takes = Takes::Value,
        .value_word = "N",
        .usage = "the terminal's output paced as a modem's line of N bits\n"
                 "a second (300 to 115200)",
        .manual = R"roff(.BI \-\-baud= N
Send the terminal's output no faster than a serial line of
.I N
bits a second carries it (300 to 115200; ten bits a byte, as a modem's start,
eight data and stop bits), as a reader on a modem saw the magazine. The
magazine keeps its own time: on a slow line fewer of its frames are shown,
the newest whenever the line has carried the last, and keys act at once.
For the terminal and the line mode only: with
.B \-\-video=sdl
or
.BR none ,
or where no terminal is there to show the magazine, it is refused with exit
status 2.
)roff",
        .take = TakeBaud,
    },
    {
        .name = "--dir",
        .takes = Takes::Value,
        .value_word = "DIR",
        .usage = "run in DIR",
        .manual = R"roff(.BR \-\-dir= \fIDIR\fR
Run in
.IR DIR :
it becomes the program's current directory, where it looks first for
.B vesk.dat
and the modules and where an export's default name points.
)roff",
        .take = SetText<&HostOptions::dir>,
    },
    {
        .name = "--keys",
        .takes = Takes::ValueOrEmpty,
        .value_word = "SCRIPT",
        .usage = "key script (or --keys=@FILE to read it from FILE)",
        .manual = R"roff(.BR \-\-keys= \fISCRIPT\fR ", " \-\-keys=@ \fIFILE\fR
Drive the headless machine by a key script, given on the command line or read
from
.I FILE
(see
.B KEY SCRIPTS
below).
A key script needs
.B \-\-video=none
or
.BR \-\-video=auto .
)roff",
        .take = TakeKeys,
    },
    {
        .name = "--dump",
        .takes = Takes::Value,
        .value_word = "PATH",
        .usage = "dump the screen at the end (.txt .bin .pal .png .ans)",
        .manual = R"roff(.BR \-\-dump= \fIPATH\fR
Write the screen at the end of the run into
.IR PATH ,
by its extension:
.B .txt
(the characters as UTF\-8),
.B .bin
(the 4000 bytes of the text buffer),
.B .pal
(the 256 palette entries),
.B .png
(the VGA picture, 720x400) or
.B .ans
(ANSI with colours).
)roff",
        .take = SetText<&HostOptions::dump>,
    },
    {
        .name = "--record",
        .takes = Takes::Value,
        .value_word = "FILE",
        .usage = "the key script's run as a clip, every frame with its music\n"
                 "(.webm .mkv, or .gif .apng for short loops)",
        .manual = R"roff(.BR \-\-record= \fIFILE\fR
Record the run of the key script (on the headless machine) as a clip in
.IR FILE ,
as fast as the machine makes it: every frame of the VGA's 70.086 Hz with the
music, the last picture (the closing banner, when the run gets there) held a
second. The extension chooses the kind:
.B .webm
(VP9 lossless, the music as Opus),
.B .mkv
(VP9 lossless, the music as FLAC, lossless too), or for short loops without
sound
.B .gif
(at most 50 pictures a second, as browsers show them) and
.BR .apng .
Two runs of one script give the same bytes. The clip takes its name only when
it is whole; one that cannot be written leaves nothing under the name, says so
and ends with exit status 2, as does a build without the video libraries.
)roff",
        .take = SetText<&HostOptions::record>,
    },
    {
        .name = "--realtime",
        .usage = "let virtual time pass at the speed of the wall clock",
        .manual = R"roff(.B \-\-realtime
Let virtual time pass at the speed of the wall clock on the headless machine.
)roff",
        .take = SetFlag<&HostOptions::realtime>,
    },
    {
        .name = "--reload",
        .usage = "take the issue anew at the main menu when vesk.dat is rebuilt",
        .manual = R"roff(.B \-\-reload
Follow a rebuild: when
.B vesk.dat
is replaced under its name (as
.B vesk\-pack build
and
.B watch
write it), the reader takes the new issue each time the main menu is entered,
index and fonts together, and says so on standard error (in a terminal, once
the run has ended). Without it a run reads the issue it opened to the end.
)roff",
        .take = SetFlag<&HostOptions::reload>,
    },
    {
        .name = "--open",
        .takes = Takes::Value,
        .value_word = "N",
        .usage = "(editors) start at article N, as --list numbers them",
        .manual = R"roff(.BI \-\-open= N
For editors: start at article
.I N
(numbered from 1, as
.B \-\-list
numbers them) with its header, then go on to the main menu. An
.I N
the issue lacks is one line on standard error and exit status 2.
)roff",
        .take = SetText<&HostOptions::open>,
    },
    {
        .name = "--no-intro",
        .usage = "(editors) skip the intro",
        .manual = R"roff(.B \-\-no\-intro
For editors: skip the intro (about three seconds).
)roff",
        .take = SetFlag<&HostOptions::no_intro>,
    },
    {
        .name = "--list",
        .usage = "print the issue's index: number, section, title, author",
        .manual = R"roff(.B \-\-list
Print the issue's index, one UTF\-8 line a record (number, section, title,
author), and exit.
)roff",
        .take = SetFlag<&HostOptions::list>,
    },
    {
        .name = "--read",
        .takes = Takes::Value,
        .value_word = "N",
        .usage = "print article N as text (--ansi: with its colours, for less -R)",
        .manual = R"roff(.BI \-\-read= N
Print article
.I N
(numbered from 1, as
.B \-\-list
numbers them, and as
.B vesk\-pack list
and
.B extract
number records: the same
.I N
names the same article) as UTF\-8 text, a line a row with trailing blanks dropped, and
exit; a number the index does not hold gives one line on standard error and
exit code 1.
)roff",
        .take = SetText<&HostOptions::read>,
    },
    {
        .name = "--ansi",
        .manual = R"roff(.B \-\-ansi
With
.BR \-\-read ,
print the article with its colours as SGR sequences, for
.BR "less \-R" .
)roff",
        .take = SetFlag<&HostOptions::ansi>,
    },
    {
        .name = "--board",
        .takes = Takes::ValueOrBare,
        .value_word = "CONFIG",
        .usage = "a reader for strangers on a board: nothing written, limits\nfrom CONFIG (toml) or built in",
        .usage_head = "--board[=CONFIG]",
        .manual = R"roff(.BR \-\-board [= \fICONFIG\fR]
Run as a board's reader, safe to give to strangers: nothing is written on
this machine (the export prompt says exports are off, the sound setup offers
no WAV file nor this machine's devices), no window is opened, and the session
ends through the closing banner after its idle timeout or session cap. The
limits come from
.I CONFIG
(a TOML file given by the server) or are built in; the process limits
(address space, CPU time, no core files, file size 0) are set at start.
Options that name a file (\-\-dump, \-\-record, \-\-audio=wav, \-\-dir,
\-\-keys=@FILE) are refused with it. See docs/board.md.
)roff",
        .take = TakeBoard,
    },
    {
        .name = "--help",
        .usage_head = "--help, --version",
        .manual = R"roff(.B \-\-help
Print a summary of the options and exit.
)roff",
        .take = SetFlag<&HostOptions::help>,
    },
    {
        .name = "--version",
        .manual = R"roff(.B \-\-version
Print the version and the issue found, and exit.
)roff",
        .take = SetFlag<&HostOptions::version>,
    },
};

}  // namespace

// The span views a constexpr array with static storage, so it stays valid for the whole run and
// callers may keep pointers to its rows. The rows come in the order written above.
std::span<const HostOption> HostOptionTable() { return kOptions; }

}  // namespace vesk
