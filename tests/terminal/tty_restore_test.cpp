// Every end gives the terminal back as it was found, read from outside the run:
// a child process takes a pseudo-terminal and ends (its owner destroyed, a crash,
// a signal from outside whose default action ends it); then this process, which
// put nothing back itself, compares the terminal's settings with those it had
// before and reads what the child sent last. No shell stands in between to
// restore the settings of a job a signal ended, as bash does.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <string>

#include "frontends/terminal/tty_owner.h"

namespace vesk {
namespace {

// How the child's run ends once it has the terminal.
enum class End { OwnerDestroyed, Restored, Signal };

struct Outcome {
  int status = 0;
  termios after{};
  std::string sent;  // all the child wrote to the terminal
};

bool SameSettings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
         std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

class TtyRestore : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(tcgetattr(slave_, &found_), 0);
    ASSERT_TRUE(found_.c_lflag & ICANON) << "a new pty starts cooked, so raw mode left behind shows";
  }
  void TearDown() override {
    close(master_);
    close(slave_);
  }

  // The child takes the terminal (with the palette set, as in 16 colours), checks
  // that it went raw, then ends as told.
  Outcome RunChild(End end, int signal_number = 0) {
    tcsetattr(slave_, TCSANOW, &found_);  // as found, whatever the last child left
    const pid_t child = fork();
    if (child == 0) {
      const rlimit no_core{0, 0};
      setrlimit(RLIMIT_CORE, &no_core);
      std::string error;
      auto tty = TtyOwner::OpenOn(slave_, {.kitty_keyboard = true, .cursor_shapes = true}, error);
      termios taken{};
      if (!tty || tcgetattr(slave_, &taken) != 0 || (taken.c_lflag & ICANON)) _exit(90);
      tty->TakePalette("\x1b]4;1;rgb:aa/00/00\x1b\\");
      if (end == End::Restored) tty->Restore();
      if (end == End::Signal) raise(signal_number);
      tty.reset();
      _exit(0);
    }
    Outcome outcome;
    waitpid(child, &outcome.status, 0);
    tcgetattr(slave_, &outcome.after);
    fcntl(master_, F_SETFL, O_NONBLOCK);
    char buffer[4096];
    for (ssize_t n; (n = read(master_, buffer, sizeof buffer)) > 0;) {
      outcome.sent.append(buffer, static_cast<std::size_t>(n));
    }
    return outcome;
  }

  int master_ = -1, slave_ = -1;
  termios found_{};
};

// The modes turned off again in this order: bracketed paste, the kitty keyboard
// protocol, the colours, autowrap on, the cursor's shape and its showing, the
// palette, then the normal screen.
constexpr std::string_view kGivenBack =
    "\x1b[?2004l\x1b[<u\x1b[0m\x1b[?7h\x1b[0 q\x1b[?25h\x1b]104\x1b\\\x1b[?1049l";

TEST_F(TtyRestore, TheOwnersEndAndRestoreGiveTheTerminalBack) {
  for (End end : {End::OwnerDestroyed, End::Restored}) {
    SCOPED_TRACE(end == End::Restored ? "Restore" : "destroyed");
    const Outcome outcome = RunChild(end);
    ASSERT_TRUE(WIFEXITED(outcome.status)) << outcome.status;
    ASSERT_EQ(WEXITSTATUS(outcome.status), 0) << "the child never had the terminal raw";
    EXPECT_TRUE(SameSettings(outcome.after, found_)) << "the settings as found";
    EXPECT_TRUE(outcome.sent.ends_with(kGivenBack)) << outcome.sent.substr(outcome.sent.size() - 60);
  }
}

TEST_F(TtyRestore, ACrashOrAFatalSignalFromOutsideGivesTheTerminalBackAndEndsByTheSignal) {
  for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE,
                SIGVTALRM, SIGPROF, SIGXCPU, SIGSTKFLT, SIGIO}) {
    SCOPED_TRACE(strsignal(s));
    const Outcome outcome = RunChild(End::Signal, s);
    ASSERT_TRUE(WIFSIGNALED(outcome.status)) << "ended by its default action, status " << outcome.status;
    EXPECT_EQ(WTERMSIG(outcome.status), s);
    EXPECT_TRUE(SameSettings(outcome.after, found_)) << "the settings as found";
    EXPECT_TRUE(outcome.sent.ends_with(kGivenBack)) << outcome.sent.substr(outcome.sent.size() - 60);
  }
}

// The end signals are no fatal ones: each wakes the owner's wait and is told by
// number, for the frontend to end the run in order.
TEST_F(TtyRestore, EachEndSignalWakesTheWaitAndIsToldByItsNumber) {
  std::string error;
  auto tty = TtyOwner::OpenOn(slave_, {.kitty_keyboard = false, .cursor_shapes = false}, error);
  ASSERT_TRUE(tty) << error;
  for (int s : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
    SCOPED_TRACE(strsignal(s));
    raise(s);
    EXPECT_TRUE(tty->Wait({.signals = true}, 0).signals);
    EXPECT_EQ(tty->TakeSignals().end, s);
  }
}

}  // namespace
}  // namespace vesk
