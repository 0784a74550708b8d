// The end signals every frontend ends on: each of SIGTERM, SIGHUP, SIGINT and
// SIGQUIT is noted once and ends the run through HostEnd with 128 + its number.
#include <gtest/gtest.h>

#include <csignal>

#include "platform/os/host_signals.h"
#include "platform/program_halt.h"

namespace vesk {
namespace {

TEST(HostSignals, EachEndSignalIsNotedOnceAndEndsTheRunWithItsNumber) {
  WatchEndSignals();
  for (int s : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
    SCOPED_TRACE(strsignal(s));
    EXPECT_EQ(TakeEndSignal(), 0);
    std::raise(s);
    EXPECT_EQ(TakeEndSignal(), s);
    EXPECT_EQ(TakeEndSignal(), 0) << "taken once";
    std::raise(s);
    try {
      EndOnSignal();
      ADD_FAILURE() << "the run went on";
    } catch (const ProgramHalt& halt) {
      EXPECT_EQ(halt.cause, ProgramHalt::Cause::Host);
      EXPECT_EQ(halt.exit_code, 128 + s);
    }
    EndOnSignal();  // nothing pending: returns
  }
  for (int s : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) std::signal(s, SIG_DFL);
}

}  // namespace
}  // namespace vesk
