// The host's command line: options first, then the program's own arguments.
#include <gtest/gtest.h>

#include <regex>

#include "host/host_options.h"

namespace vesk {
namespace {

TEST(HostOptions, OptionsComeFirstThenTheProgramsArguments) {
  std::string error;
  const auto o = ParseHostOptions({"--video=none", "--dir=/tmp", "--keys=Esc", "--dump=x.png", "--realtime",
                                   "--scale=4:3", "--pixels=kitty", "/C", "--video=sdl", "/H"},
                                  error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->video, VideoMode::None);
  EXPECT_EQ(o->dir, "/tmp");
  EXPECT_EQ(o->keys, "Esc");
  EXPECT_EQ(o->dump, "x.png");
  EXPECT_TRUE(o->realtime);
  EXPECT_EQ(o->scale, Scaling::Monitor4x3);
  EXPECT_EQ(o->terminal.pixels, PixelChoice::Kitty);
  EXPECT_EQ(o->program_args, (std::vector<std::string>{"/C", "--video=sdl", "/H"}));
}

// The double dash itself is dropped, and --help behind it reaches the program instead of asking
// for the host's own help.
TEST(HostOptions, ADoubleDashEndsTheHostOptions) {
  std::string error;
  const auto o = ParseHostOptions({"--", "--help"}, error);
  ASSERT_TRUE(o);
  EXPECT_FALSE(o->help);
  EXPECT_EQ(o->program_args, (std::vector<std::string>{"--help"}));
}

TEST(HostOptions, BadInputNamesWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  // A missing value is refused both without the equals sign (--dir) and with nothing after it
  // (--dump=). The last three cases hold options that are valid alone but not together: the
  // listing and reading forms exclude each other, a dump and program arguments.
  for (const Case& c : std::vector<Case>{{{"--colour"}, "unknown option --colour"},
                                         {{"--video=vga"}, "unknown video mode 'vga'"},
                                         {{"--pixels=png"}, "unknown pixel mode 'png'"},
                                         {{"--audio=mp3"}, "unknown audio output 'mp3'"},
                                         {{"--audio=wav:"}, "unknown audio output"},
                                         {{"--scale=3:2"}, "unknown scale '3:2'"},
                                         {{"--dir"}, "--dir needs a value"},
                                         {{"--dump="}, "--dump needs a value"},
                                         {{"--keys=@/nonexistent/keys"}, "cannot read the key script file"},
                                         {{"--read="}, "--read needs a value"},
                                         {{"--ansi"}, "--ansi goes with --read=N"},
                                         {{"--list", "--read=1"}, "one thing at a time"},
                                         {{"--read=1", "--dump=x.txt"}, "run no reader"},
                                         {{"--list", "/H"}, "run no reader"}}) {
    // A new string for each case, so a message left by the one before cannot satisfy the search.
    std::string error;
    EXPECT_FALSE(ParseHostOptions(c.args, error)) << c.args[0];
    // Two cases begin with --list, so the message printed here is what tells them apart when one
    // fails.
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

// The error a lone argument gives, empty when it parses.
std::string ErrorOf(const std::string& arg) {
  std::string error;
  ParseHostOptions({arg}, error);
  return error;
}

// What each row says of its value holds on the command line: a bare option
// takes none, a valued one needs one (a key script may be empty, a board's
// config left out), and a value
// from a list takes each value the list names and nothing else.
TEST(HostOptions, EachOptionTakesTheValuesItsRowSays) {
  for (const HostOption& option : HostOptionTable()) {
    const std::string name(option.name);
    if (option.takes == Takes::Nothing) {
      EXPECT_EQ(ErrorOf(name + "=1"), "unknown option " + name + "=1");
      continue;
    }
    const std::string needs = "option " + name + " needs a value (" + name + "=...)";
    EXPECT_EQ(ErrorOf(name), option.takes == Takes::ValueOrBare ? "" : needs);
    EXPECT_EQ(ErrorOf(name + "="), option.takes == Takes::ValueOrEmpty ? "" : needs);
    if (option.allowed.empty()) continue;
    const std::string allowed(option.allowed);
    // The values as the error lists them, a placeholder such as PATH filled in.
    const std::regex value("[^ ,]+");
    for (std::sregex_iterator it(allowed.begin(), allowed.end(), value), end; it != end; ++it) {
      if (it->str() == "or") continue;
      const std::string typed = std::regex_replace(it->str(), std::regex("[A-Z]+"), "x");
      EXPECT_EQ(ErrorOf(name + "=" + typed), "") << name << "=" << typed;
    }
    EXPECT_EQ(ErrorOf(name + "=bogus"), "unknown " + std::string(option.value_kind) + " 'bogus' (" + allowed + ")");
  }
}

// A line's speed is a whole number of bits a second from 300 to 115200, in
// digits only; 0 (no pacing) is what no --baud leaves.
TEST(HostOptions, TheLinesSpeedIsANumberInItsRange) {
  struct Case {
    const char* value;
    int baud;  // 0: refused
  };
  for (const Case& c : std::vector<Case>{{"300", 300},
                                         {"2400", 2400},
                                         {"115200", 115200},
                                         {"299", 0},
                                         {"115201", 0},
                                         {"0", 0},
                                         {"-2400", 0},
                                         {"2400bps", 0},
                                         {"+2400", 0},
                                         {" 2400", 0},
                                         {"99999999999", 0}}) {
    std::string error;
    const auto o = ParseHostOptions({std::string("--baud=") + c.value}, error);
    EXPECT_EQ(o ? o->terminal.baud : 0, c.baud) << c.value;
    if (c.baud == 0) {
      EXPECT_NE(error.find("from 300 to 115200"), std::string::npos) << c.value << ": " << error;
    }
  }
  std::string error;
  EXPECT_EQ(ParseHostOptions({}, error)->terminal.baud, 0);
}

// A board's reader takes no option that writes a file, reads one, or opens a
// window, before --board or after it; the rows that stay silent are what a
// server and the tests give it.
TEST(HostOptions, ABoardRefusesEveryOptionThatNamesAFileOrOpensAWindow) {
  struct Case {
    std::vector<std::string> args;
    const char* says;  // empty: taken
  };
  for (const Case& c : std::vector<Case>{
           {{"--board", "--dump=x.txt"}, "--board writes no file"},
           {{"--record=x.webm", "--keys=Esc", "--board"}, "--board writes no file"},
           {{"--board", "--audio=wav:x.wav"}, "--board writes no file"},
           {{"--board", "--dir=/tmp"}, "--board writes no file"},
           {{"--board", "--keys=@/dev/null"}, "--board writes no file"},
           {{"--board", "--video=sdl"}, "--board serves the reader on its terminal"},
           {{"--list", "--board"}, "--board serves the reader on its terminal"},
           {{"--board", "--read=1"}, "--board serves the reader on its terminal"},
           {{"--board", "--reload"}, "--board serves the reader on its terminal"},
           {{"--board"}, ""},
           {{"--board=/etc/vesk/board.toml", "--video=terminal", "--pixels=kitty", "--audio=none"}, ""},
           {{"--board", "--video=none", "--keys=Down Esc", "--no-intro", "--open=3", "/C"}, ""},
           {{"--dump=x.txt", "--dir=/tmp"}, ""},
       }) {
    std::string error;
    const auto o = ParseHostOptions(c.args, error);
    EXPECT_EQ(o.has_value(), *c.says == '\0') << c.args[0] << " " << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST(HostOptions, AnOptionGivenAgainTakesTheLaterValue) {
  std::string error;
  const auto o = ParseHostOptions({"--video=sdl", "--dir=a", "--keys=Esc", "--realtime", "--video=none", "--dir=b",
                                   "--keys=", "--realtime"},
                                  error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->video, VideoMode::None);
  EXPECT_EQ(o->dir, "b");
  EXPECT_EQ(o->keys, "");
  EXPECT_TRUE(o->realtime);
}

}  // namespace
}  // namespace vesk
