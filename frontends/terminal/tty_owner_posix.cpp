// The POSIX side of the terminal's owner: termios raw mode, a non-blocking file
// description of our own, and the signals turned into bytes on a wake-up pipe so
// that a blocked ppoll() sees them; a crash puts back what a signal handler can.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "frontends/terminal/tty_owner.h"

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

// The terminal's description, its settings as found, and the wake-up pipe with
// the handlers that write to it (in place from construction to destruction).
struct TtyOwner::Host {
  Host(int terminal, const termios& found) : fd(terminal), saved(found) { InstallHandlers(); }
  ~Host() {
    RemoveHandlers();
    close(fd);
  }
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;
  void InstallHandlers();
  void RemoveHandlers();

  int fd;
  termios saved;
  int wake_read = -1;
  int wake_write = -1;
  bool handlers_installed = false;
};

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
  std::unique_ptr<TtyOwner> owner(new TtyOwner(std::make_unique<Host>(fd, saved), options));
  owner->Enter();
  return owner;
}

TtyOwner::TtyOwner(std::unique_ptr<Host> host, Options options) : host_(std::move(host)), options_(options) {}

TtyOwner::~TtyOwner() { Restore(); }

void TtyOwner::TakeModes() {
  termios raw = host_->saved;
  cfmakeraw(&raw);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(host_->fd, TCSADRAIN, &raw);
}

void TtyOwner::GiveModesBack() { tcsetattr(host_->fd, TCSADRAIN, &host_->saved); }

void TtyOwner::StopProcess() { raise(SIGSTOP); }

void TtyOwner::ArmCrashRestore() {
  const std::string restore = RestoreBytes();
  handler_state.restore_length = 0;
  std::memcpy(handler_state.restore.data(), restore.data(), std::min(restore.size(), handler_state.restore.size()));
  handler_state.restore_length = static_cast<sig_atomic_t>(std::min(restore.size(), handler_state.restore.size()));
}

void TtyOwner::DisarmCrashRestore() { handler_state.restore_length = 0; }

TtyOwner::Events TtyOwner::Wait(Events wanted, std::optional<Nanos> timeout) {
  std::array<pollfd, 2> fds{{{host_->fd, 0, 0}, {host_->wake_read, POLLIN, 0}}};
  if (wanted.input) fds[0].events |= POLLIN;
  if (wanted.output) fds[0].events |= POLLOUT;
  timespec wait{};
  if (timeout) {
    const Nanos ns = std::max<Nanos>(*timeout, 0);
    wait = {static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
  }
  // A descriptor that is not wanted is left out (poll ignores a negative one).
  if (fds[0].events == 0) fds[0].fd = -1;
  if (ppoll(fds.data(), wanted.signals ? 2 : 1, timeout ? &wait : nullptr, nullptr) <= 0) return {};
  return {
      .input = (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0,
      .output = (fds[0].revents & (POLLOUT | POLLHUP | POLLERR)) != 0,
      .signals = (fds[1].revents & POLLIN) != 0,
  };
}

bool TtyOwner::PollWritable(int patience_ms) {
  pollfd p{host_->fd, POLLOUT, 0};
  return poll(&p, 1, patience_ms) > 0;
}

long TtyOwner::ReadSome(std::span<char> buffer) {
  for (;;) {
    const ssize_t n = read(host_->fd, buffer.data(), buffer.size());
    if (n > 0) return static_cast<long>(n);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return 0;
    return -1;  // end of input or an error: the terminal has hung up
  }
}

long TtyOwner::WriteSome(std::string_view bytes) {
  for (;;) {
    const ssize_t n = write(host_->fd, bytes.data(), bytes.size());
    if (n >= 0) return static_cast<long>(n);
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
    return -1;
  }
}

std::optional<TerminalSize> TtyOwner::Size() const {
  winsize ws{};
  if (ioctl(host_->fd, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return std::nullopt;
  return TerminalSize{ws.ws_row, ws.ws_col, ws.ws_xpixel, ws.ws_ypixel};
}

TtyOwner::Signals TtyOwner::TakeSignals() {
  Signals signals;
  std::array<char, 64> bytes{};
  for (;;) {
    const ssize_t n = read(host_->wake_read, bytes.data(), bytes.size());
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

void TtyOwner::Host::InstallHandlers() {
  int fds[2];
  if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) return;
  wake_read = fds[0];
  wake_write = fds[1];
  handler_state.wake_fd = wake_write;
  handler_state.tty_fd = fd;
  handler_state.saved = saved;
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
  handlers_installed = true;
}

void TtyOwner::Host::RemoveHandlers() {
  if (!handlers_installed) return;
  for (std::size_t i = 0; i < kWakeSignals.size(); ++i) sigaction(kWakeSignals[i], &handler_state.old_wake[i], nullptr);
  for (std::size_t i = 0; i < kFatalSignals.size(); ++i) {
    sigaction(kFatalSignals[i], &handler_state.old_fatal[i], nullptr);
  }
  handler_state.wake_fd = -1;
  handler_state.tty_fd = -1;
  close(wake_read);
  close(wake_write);
  handlers_installed = false;
}

}  // namespace vesk
