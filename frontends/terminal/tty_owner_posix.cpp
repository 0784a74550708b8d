#include "frontends/terminal/tty_owner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace vesk {
namespace {

constexpr std::array<int, 7> kWakeSignals = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGWINCH, SIGTSTP, SIGCONT};
// Every other signal whose default action ends the process (SIGXFSZ is ignored).
constexpr std::array<int, 16> kFatalSignals = {SIGSEGV, SIGBUS,  SIGFPE,    SIGILL,  SIGABRT, SIGTRAP,
                                              SIGSYS,  SIGUSR1, SIGUSR2,   SIGALRM, SIGPIPE, SIGVTALRM,
                                              SIGPROF, SIGXCPU, SIGSTKFLT, SIGIO};

// What the signal handlers reach. A handler can reach nothing else, so this one
// record is the process's: at most one TtyOwner is open at a time.
struct HandlerState {
  volatile sig_atomic_t wake_fd = -1;
  volatile sig_atomic_t tty_fd = -1;
  termios saved{};
  std::array<char, 128> restore{};
  volatile sig_atomic_t restore_length = 0;
  std::array<struct sigaction, kWakeSignals.size()> old_wake{};
  std::array<struct sigaction, kFatalSignals.size()> old_fatal{};
};
HandlerState handler_state;

void OnWakeSignal(int signal_number) {
  const int saved_errno = errno;
  const char byte = static_cast<char>(signal_number);
  if (handler_state.wake_fd >= 0) (void)!write(handler_state.wake_fd, &byte, 1);
  errno = saved_errno;
}

// A crash or a fatal signal from outside: put the terminal back with what is
// async-signal-safe (write and tcsetattr), then end by the signal's default
// action (SA_RESETHAND made it the handler again; SA_NODEFER leaves it unblocked).
// A crash would come back at its instruction; one sent from outside would not.
void OnFatalSignal(int signal_number) {
  if (handler_state.tty_fd >= 0) {
    (void)!write(handler_state.tty_fd, handler_state.restore.data(),
                 static_cast<std::size_t>(handler_state.restore_length));
    tcsetattr(handler_state.tty_fd, TCSANOW, &handler_state.saved);
  }
  raise(signal_number);
}

// A file description of our own: O_NONBLOCK on it leaves the shell's alone.
int OpenOwn(const char* name) { return open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC); }

int OpenTerminalOf(int fd) {
  if (!isatty(fd)) return -1;
  const char* name = ttyname(fd);
  return name ? OpenOwn(name) : -1;
}

}  // namespace

std::unique_ptr<TtyOwner> TtyOwner::Open(Options options, std::string& error) {
  for (int fd : {STDOUT_FILENO, STDIN_FILENO}) {
    if (isatty(fd)) return OpenOn(fd, options, error);
  }
  const int fd = OpenOwn("/dev/tty");
  if (fd < 0) {
    error = "no terminal to show the magazine in (--video=terminal needs one)";
    return nullptr;
  }
  auto owner = OpenOn(fd, options, error);
  close(fd);
  return owner;
}

std::unique_ptr<TtyOwner> TtyOwner::OpenOn(int terminal, Options options, std::string& error) {
  if (handler_state.tty_fd >= 0) {
    error = "the terminal is already taken";
    return nullptr;
  }
  const int fd = OpenTerminalOf(terminal);
  termios saved{};
  if (fd < 0 || tcgetattr(fd, &saved) != 0) {
    if (fd >= 0) close(fd);
    error = "no terminal to show the magazine in (--video=terminal needs one)";
    return nullptr;
  }
  std::unique_ptr<TtyOwner> owner(new TtyOwner(fd, saved, options));
  owner->InstallHandlers();
  owner->Enter();
  return owner;
}

TtyOwner::TtyOwner(int fd, const termios& saved, Options options) : fd_(fd), saved_(saved), options_(options) {}

TtyOwner::~TtyOwner() {
  Restore();
  RemoveHandlers();
  close(fd_);
}

std::string TtyOwner::RestoreBytes() const {
  std::string bytes = "\x1b[?2004l";
  if (options_.kitty_keyboard) bytes += "\x1b[<u";
  bytes += "\x1b[0m\x1b[?7h";
  if (options_.cursor_shapes) bytes += "\x1b[0 q";
  bytes += "\x1b[?25h";
  if (palette_taken_) bytes += "\x1b]104\x1b\\";
  if (in_alternate_) bytes += clear_on_leaving_ + "\x1b[?1049l";
  return bytes;
}

void TtyOwner::Enter() {
  termios raw = saved_;
  cfmakeraw(&raw);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(fd_, TCSADRAIN, &raw);
  // Alternate screen, autowrap off, cursor hidden, colours reset, screen cleared,
  // bracketed paste on; then the kitty protocol with event types, all keys as sequences and their
  // text (flags 1, 2, 8, 16), and the query whose answer says whether it took.
  std::string bytes = "\x1b[?1049h\x1b[?7l\x1b[?25l\x1b[0m\x1b[2J\x1b[?2004h";
  if (options_.kitty_keyboard) bytes += "\x1b[>27u\x1b[?u";
  bytes += palette_;
  in_alternate_ = true;
  entered_ = true;
  ArmCrashRestore();
  WriteAll(bytes);
}

void TtyOwner::LeaveAlternateScreen() {
  if (!in_alternate_) return;
  WriteAll(clear_on_leaving_ + "\x1b[0m\x1b[?7h\x1b[?1049l");
  in_alternate_ = false;
  ArmCrashRestore();
}

void TtyOwner::ArmCrashRestore() {
  const std::string restore = RestoreBytes();
  handler_state.restore_length = 0;
  std::memcpy(handler_state.restore.data(), restore.data(), std::min(restore.size(), handler_state.restore.size()));
  handler_state.restore_length = static_cast<sig_atomic_t>(std::min(restore.size(), handler_state.restore.size()));
}

void TtyOwner::Restore() {
  if (!entered_) return;
  WriteAll(RestoreBytes());
  tcsetattr(fd_, TCSADRAIN, &saved_);
  handler_state.restore_length = 0;
  entered_ = false;
  in_alternate_ = false;
}

void TtyOwner::Retake() {
  if (!entered_) Enter();
}

void TtyOwner::ClearOnLeaving(std::string bytes) {
  clear_on_leaving_ = std::move(bytes);
  ArmCrashRestore();
}

void TtyOwner::TakePalette(std::string set) {
  palette_taken_ = true;
  palette_ = std::move(set);
  ArmCrashRestore();
  WriteAll(palette_);
}

// The last bytes of a run must arrive: wait for the terminal, but not forever.
void TtyOwner::WriteAll(std::string_view bytes) {
  constexpr int kPatienceMs = 2000;
  while (!bytes.empty()) {
    const long n = WriteSome(bytes);
    if (n < 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
    if (bytes.empty()) return;
    pollfd p{fd_, POLLOUT, 0};
    if (poll(&p, 1, kPatienceMs) <= 0) return;
  }
}

long TtyOwner::WriteSome(std::string_view bytes) {
  for (;;) {
    const ssize_t n = write(fd_, bytes.data(), bytes.size());
    if (n >= 0) return static_cast<long>(n);
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
    return -1;
  }
}

std::optional<TerminalSize> TtyOwner::Size() const {
  winsize ws{};
  if (ioctl(fd_, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return std::nullopt;
  return TerminalSize{ws.ws_row, ws.ws_col, ws.ws_xpixel, ws.ws_ypixel};
}

TtyOwner::Signals TtyOwner::TakeSignals() {
  Signals signals;
  std::array<char, 64> bytes{};
  for (;;) {
    const ssize_t n = read(wake_read_, bytes.data(), bytes.size());
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i) {
      const int s = static_cast<unsigned char>(bytes[i]);
      if (s == SIGWINCH) {
        signals.resized = true;
      } else if (s == SIGTSTP) {
        signals.stop = true;
      } else if (s == SIGCONT) {
        signals.continued = true;
      } else if (signals.end == 0) {
        signals.end = s;
      }
    }
  }
  return signals;
}

void TtyOwner::InstallHandlers() {
  int fds[2];
  if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) return;
  wake_read_ = fds[0];
  wake_write_ = fds[1];
  handler_state.wake_fd = wake_write_;
  handler_state.tty_fd = fd_;
  handler_state.saved = saved_;
  struct sigaction wake {};
  wake.sa_handler = OnWakeSignal;
  sigemptyset(&wake.sa_mask);
  wake.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < kWakeSignals.size(); ++i) sigaction(kWakeSignals[i], &wake, &handler_state.old_wake[i]);
  struct sigaction fatal {};
  fatal.sa_handler = OnFatalSignal;
  sigemptyset(&fatal.sa_mask);
  fatal.sa_flags = SA_RESETHAND | SA_NODEFER;
  for (std::size_t i = 0; i < kFatalSignals.size(); ++i) {
    sigaction(kFatalSignals[i], &fatal, &handler_state.old_fatal[i]);
  }
  handlers_installed_ = true;
}

void TtyOwner::RemoveHandlers() {
  if (!handlers_installed_) return;
  for (std::size_t i = 0; i < kWakeSignals.size(); ++i) sigaction(kWakeSignals[i], &handler_state.old_wake[i], nullptr);
  for (std::size_t i = 0; i < kFatalSignals.size(); ++i) {
    sigaction(kFatalSignals[i], &handler_state.old_fatal[i], nullptr);
  }
  handler_state.wake_fd = -1;
  handler_state.tty_fd = -1;
  close(wake_read_);
  close(wake_write_);
  handlers_installed_ = false;
}

}  // namespace vesk
