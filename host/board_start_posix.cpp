// The board's start on a POSIX server: the config read, then the process's
// limits, hard and soft alike so that nothing in the session can raise them.
#include <sys/resource.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "host/board.h"

namespace vesk {
namespace {

#ifdef VESK_ADDRESS_SANITIZER
constexpr bool kLimitsAddressSpace = false;  // see host/CMakeLists.txt
#else
constexpr bool kLimitsAddressSpace = true;
#endif

struct Limit {
  int resource;
  std::string_view name;
  rlim_t value;
};

// Returns an empty string on success, else the message for the first limit that failed; those set
// before it stay in force.
std::string SetLimits(const BoardSettings& settings) {
  // The cast comes before the shift, so the bytes are counted in rlim_t: 512 MiB gives 512 << 20 =
  // 536870912, while the largest value a config may hold would overflow an int.
  const std::array<Limit, 4> limits{{
      {RLIMIT_AS, "address space", static_cast<rlim_t>(settings.address_space_mib) << 20},
      {RLIMIT_CPU, "CPU time", static_cast<rlim_t>(settings.cpu_seconds)},
      {RLIMIT_CORE, "core files", 0},
      {RLIMIT_FSIZE, "file size", 0},
  }};
  for (const Limit& limit : limits) {
    if (limit.resource == RLIMIT_AS && !kLimitsAddressSpace) continue;
    const rlimit both{limit.value, limit.value};
    if (setrlimit(limit.resource, &both) != 0) {
      return "--board: cannot limit the " + std::string(limit.name) + ": " + std::strerror(errno);
    }
  }
  return {};
}

}  // namespace

std::optional<BoardSettings> StartBoard(const std::string& config_path, std::string& error) {
  std::optional<BoardSettings> settings = BoardSettings{};
  if (!config_path.empty()) {
    std::ifstream in(config_path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Tests the file, not `text`: an empty config sets only the failbit of `text`, so it passes
    // and leaves the defaults.
    if (!in) {
      error = "--board: cannot read the config " + config_path;
      return std::nullopt;
    }
    settings = ParseBoardSettings(text.str(), error);
    if (!settings) {
      // `error` still holds the parser's words here, and they end up behind the option and the
      // path.
      error = "--board: " + config_path + ": " + error;
      return std::nullopt;
    }
  }
  // Comes last, so a bad config returns with the process limits unchanged. On success the
  // assignment also clears `error`.
  error = SetLimits(*settings);
  if (!error.empty()) return std::nullopt;
  return settings;
}

}  // namespace vesk
