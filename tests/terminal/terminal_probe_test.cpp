// The questions put to the terminal at the start and what its answers (and
// silences) say: a palette that can be set, the graphics protocol, sixel.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include "frontends/terminal/terminal_probe.h"

namespace vesk {
namespace {

// A fresh decoder takes the bytes in one go, and every decoded input, typed keys included, is
// folded into the same answers. An input that answers no question must therefore leave them as
// they were.
ProbeAnswers AnswersIn(std::string_view bytes) {
  ProbeAnswers answers;
  KeyDecoder decoder;
  for (const TermInput& input : decoder.Feed(bytes)) TakeAnswer(input, answers);
  return answers;
}

TEST(TerminalProbe, WhatTheAnswersSay) {
  struct Case {
    const char* terminal;
    const char* bytes;
    ProbeAnswers answers;
  };
  // Only the device attributes reply, the one ending in "c", sets finished; a palette reply alone
  // does not. Sixel needs a whole parameter equal to 4, so 64, 14 and 44 do not count, and a
  // graphics OK counts only for image 31.
  const std::vector<Case> cases = {
      {"xterm", "\x1b]4;0;rgb:0000/0000/0000\x1b\\\x1b[?63;1;2;6;4;9;15;16;22;28c",
       {.finished = true, .palette = true, .sixel = true}},
      {"tmux (no index in its answer)", "\x1b]4;rgb:0000/0000/0000\x1b\\\x1b[?1;2c", {.finished = true, .palette = true}},
      {"kitty", "\x1b]4;0;rgb:00/00/00\a\x1b_Gi=31;OK\x1b\\\x1b[?62;c",
       {.finished = true, .palette = true, .kitty_graphics = true}},
      {"graphics refused", "\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\\x1b[?62;c", {.finished = true}},
      {"another image's OK", "\x1b_Gi=7;OK\x1b\\\x1b[?62;c", {.finished = true}},
      {"a key typed meanwhile", "q\x1b[?6c", {.finished = true}},
      {"attributes 14, not 4", "\x1b[?64;14;44c", {.finished = true}},
      {"no attributes yet", "\x1b]4;0;rgb:0000/0000/0000\x1b\\", {.palette = true}},
      {"silence", "", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(AnswersIn(c.bytes), c.answers) << c.terminal;
}

// Terminals answer in the order they are asked, so the reply to the last question shows that the
// earlier ones have had their turn.
TEST(TerminalProbe, QuestionsEndWithTheDeviceAttributes) {
  EXPECT_EQ(QuestionBytes({}), "\x1b[c");
  const std::string all = QuestionBytes({.palette = true, .kitty_graphics = true});
  EXPECT_TRUE(all.starts_with("\x1b]4;0;rgb:00/00/00\x1b\\\x1b]4;0;?\x1b\\")) << "colour 0 set before it is asked for";
  EXPECT_NE(all.find("\x1b_Gi=31,s=1,v=1,a=q,"), std::string::npos);
  EXPECT_TRUE(all.ends_with("\x1b[c"));
}

// A pseudo-terminal whose other end answers (or keeps silent).
TEST(TerminalProbe, AsksOnTheTerminalAndWaitsNoLongerThanItsPatience) {
  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  std::string error;
  auto tty = TtyOwner::OpenOn(slave, {.kitty_keyboard = false, .cursor_shapes = false}, error);
  ASSERT_TRUE(tty) << error;
  // Written before the question is put, so no second thread is needed to play the terminal.
  const std::string answer = "\x1b]4;0;rgb:0000/0000/0000\x1b\\\x1b[?62;4c";
  ASSERT_EQ(write(master, answer.data(), answer.size()), static_cast<ssize_t>(answer.size()));
  EXPECT_EQ(AskTerminal(*tty, {.palette = true}, 5000), (ProbeAnswers{.finished = true, .palette = true, .sixel = true}));
  // The first call has used up the waiting answer, so this one meets silence and must come back
  // with nothing set.
  EXPECT_EQ(AskTerminal(*tty, {.palette = true}, 50), ProbeAnswers{}) << "a terminal that says nothing";
  // The owner goes first, while the descriptor it was opened on is still open.
  tty.reset();
  close(master);
  close(slave);
}

}  // namespace
}  // namespace vesk
