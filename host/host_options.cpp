#include "host/host_options.h"

#include <array>
#include <fstream>
#include <sstream>
#include <string_view>

namespace vesk {
namespace {

bool ReadKeysFile(const std::string& path, std::string& text, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  if (!in) {
    error = "cannot read the key script file " + path;
    return false;
  }
  text = content.str();
  return true;
}

// An option's values by name, in the order the usage lists them.
template <typename Value>
struct Named {
  std::string_view name;
  Value value;
};
constexpr std::array<Named<VideoMode>, 4> kVideoModes{{
    {"auto", VideoMode::Auto},
    {"sdl", VideoMode::Sdl},
    {"terminal", VideoMode::Terminal},
    {"none", VideoMode::None},
}};
constexpr std::array<Named<PixelChoice>, 4> kPixelChoices{{
    {"auto", PixelChoice::Auto},
    {"kitty", PixelChoice::Kitty},
    {"sixel", PixelChoice::Sixel},
    {"off", PixelChoice::Off},
}};
constexpr std::string_view kWavPrefix = "wav:";

template <typename Value, std::size_t N>
std::optional<Value> Lookup(const std::array<Named<Value>, N>& table, std::string_view name) {
  for (const auto& entry : table) {
    if (entry.name == name) return entry.value;
  }
  return std::nullopt;
}

// The value `value` names, `chosen`, into `choice`; false with `error` naming
// the values there are.
template <typename Value>
bool Choose(const std::optional<Value>& chosen, const std::string& value, std::string_view what,
            std::string_view names, Value& choice, std::string& error) {
  if (!chosen) {
    error = "unknown " + std::string(what) + " '" + value + "' (" + std::string(names) + ")";
    return false;
  }
  choice = *chosen;
  return true;
}

// --list and --read print the issue's text and run no reader, so nothing that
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

}  // namespace

std::string HostUsage() {
  return "usage: vesk [HOST OPTIONS] [SWITCH]\n"
         "Reads the VESK Magazine issue in the current directory (or --dir).\n"
         "  SWITCH              the magazine's own: /H help, /C sound setup\n"
         "  --video=MODE        auto, sdl, terminal or none (headless, virtual time)\n"
         "  --audio=OUT         auto, none, or wav:PATH (the music into a WAV file; PATH from --dir)\n"
         "  --scale=MODE        the window's picture: whole (multiples, the default) or 4:3\n"
         "  --pixels=MODE       the terminal's picture as images with the magazine's fonts:\n"
         "                      auto (where the terminal takes them), kitty, sixel or off\n"
         "  --dir=DIR           run in DIR\n"
         "  --keys=SCRIPT       key script (or --keys=@FILE to read it from FILE)\n"
         "  --dump=PATH         dump the screen at the end (.txt .bin .pal .png .ans)\n"
         "  --record=FILE       the key script's run as a clip, every frame with its music\n"
         "                      (.webm .mkv, or .gif .apng for short loops)\n"
         "  --realtime          let virtual time pass at the speed of the wall clock\n"
         "  --reload            take the issue anew at the main menu when vesk.dat is rebuilt\n"
         "  --open=N            (editors) start at article N, as --list numbers them\n"
         "  --no-intro          (editors) skip the intro\n"
         "  --list              print the issue's index: number, section, title, author\n"
         "  --read=N            print article N as text (--ansi: with its colours, for less -R)\n"
         "  --help, --version\n";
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
    const std::size_t eq = arg.find('=');
    const std::string_view name = arg.substr(0, eq);
    const std::string value = eq == std::string_view::npos ? std::string() : std::string(arg.substr(eq + 1));
    const bool has_value = eq != std::string_view::npos;
    auto need_value = [&]() {
      if (has_value && !value.empty()) return true;
      error = "option " + std::string(name) + " needs a value (" + std::string(name) + "=...)";
      return false;
    };
    if (name == "--help" && !has_value) {
      o.help = true;
    } else if (name == "--version" && !has_value) {
      o.version = true;
    } else if (name == "--list" && !has_value) {
      o.list = true;
    } else if (name == "--ansi" && !has_value) {
      o.ansi = true;
    } else if (name == "--read") {
      if (!need_value()) return std::nullopt;
      o.read = value;
    } else if (name == "--realtime" && !has_value) {
      o.realtime = true;
    } else if (name == "--reload" && !has_value) {
      o.reload = true;
    } else if (name == "--no-intro" && !has_value) {
      o.no_intro = true;
    } else if (name == "--open") {
      if (!need_value()) return std::nullopt;
      o.open = value;
    } else if (name == "--video") {
      if (!need_value() ||
          !Choose(Lookup(kVideoModes, value), value, "video mode", "auto, sdl, terminal or none", o.video, error)) {
        return std::nullopt;
      }
    } else if (name == "--audio") {
      if (!need_value()) return std::nullopt;
      if (value == "auto") {
        o.audio = AudioChoice::Auto;
      } else if (value == "none") {
        o.audio = AudioChoice::None;
      } else if (value.starts_with(kWavPrefix) && value.size() > kWavPrefix.size()) {
        o.audio = AudioChoice::Wav;
        o.wav_path = value.substr(kWavPrefix.size());
      } else {
        error = "unknown audio output '" + value + "' (auto, none or wav:PATH)";
        return std::nullopt;
      }
    } else if (name == "--scale") {
      if (!need_value() || !Choose(ScalingNamed(value), value, "scale", kScalingNames, o.scale, error)) return std::nullopt;
    } else if (name == "--pixels") {
      if (!need_value() ||
          !Choose(Lookup(kPixelChoices, value), value, "pixel mode", "auto, kitty, sixel or off", o.pixels, error)) {
        return std::nullopt;
      }
    } else if (name == "--dir") {
      if (!need_value()) return std::nullopt;
      o.dir = value;
    } else if (name == "--keys") {
      if (!has_value) {
        need_value();
        return std::nullopt;
      }
      if (value.starts_with("@")) {
        if (!ReadKeysFile(value.substr(1), o.keys, error)) return std::nullopt;
      } else {
        o.keys = value;
      }
    } else if (name == "--dump") {
      if (!need_value()) return std::nullopt;
      o.dump = value;
    } else if (name == "--record") {
      if (!need_value()) return std::nullopt;
      o.record = value;
    } else {
      error = "unknown option " + std::string(arg);
      return std::nullopt;
    }
  }
  o.program_args.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
  if (!TextOptionsFit(o, error)) return std::nullopt;
  return o;
}

}  // namespace vesk
