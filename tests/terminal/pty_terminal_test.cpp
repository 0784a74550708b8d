// The frontend on a pseudo-terminal, its other end playing the terminal: keys
// typed there reach the program, a paste reaches it whole, Esc and Ctrl-C stop a
// long one, a paste whose end never comes ends, a terminal too small
// to show the screen keeps the keys from it, and a terminal that takes nothing (a stalled
// SSH link) has the frontend drop the frames it cannot write instead of queueing
// them or blocking, so the program keeps its pace, as it does on a slow line.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

#include "assets/screens.h"
#include "frontends/terminal/terminal_frontend.h"
#include "platform/os/folder_machine.h"
#include "platform/pc_keys.h"
#include "platform/program_halt.h"
#include "tests/terminal/vterm_screen.h"
#include "screen/display.h"

namespace vesk {
namespace {

std::size_t DrainAll(int fd) {
  std::size_t total = 0;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) total += static_cast<std::size_t>(n);
  return total;
}

struct PtyTerminal : ::testing::Test {
  void SetUp() override {
    winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns), 0, 0};
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &size), 0);
    std::string error;
    tty = TtyOwner::OpenOn(slave, {.kitty_keyboard = false, .cursor_shapes = false}, error);
    ASSERT_TRUE(tty) << error;
    frontend = std::make_unique<TerminalFrontend>(
        *tty, TerminalSettings{.colours = ColourMode::TrueColour, .closing_output_here = false, .baud = baud});
    machine.Attach(*frontend);
  }
  void TearDown() override {
    fcntl(master, F_SETFL, O_NONBLOCK);
    DrainAll(master);
    if (frontend) frontend->Finish(machine);
    DrainAll(master);
    frontend.reset();
    tty.reset();
    close(master);
    close(slave);
  }
  void Type(std::string_view bytes) { ASSERT_EQ(write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
  // Retraces go by until port 60h shows `scan` (the bytes cross the pty on their own time).
  bool Port60Shows(std::uint8_t scan) {
    for (int i = 0; i < 70 && machine.In(port::kKeyboardData) != scan; ++i) machine.WaitRetrace();
    return machine.In(port::kKeyboardData) == scan;
  }

  // The terminal takes the size; the kernel would send SIGWINCH to its foreground.
  void ResizeTo(unsigned short new_rows, unsigned short new_columns) {
    winsize size{new_rows, new_columns, 0, 0};
    ASSERT_EQ(ioctl(master, TIOCSWINSZ, &size), 0);
    vt.Resize(new_rows, new_columns);
    raise(SIGWINCH);
    machine.WaitRetrace();
    machine.WaitRetrace();
    ReadIntoEmulator();
  }

  // The exit code the run ends with within `retraces`, if it ends.
  std::optional<int> EndCode(int retraces) {
    try {
      for (int i = 0; i < retraces; ++i) machine.WaitRetrace();
    } catch (const ProgramHalt& halt) {
      return halt.exit_code;
    }
    return std::nullopt;
  }

  // What the terminal has been sent so far, into the emulator.
  void ReadIntoEmulator() {
    fcntl(master, F_SETFL, O_NONBLOCK);
    char buffer[4096];
    for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;) vt.Feed(std::string_view(buffer, static_cast<std::size_t>(n)));
  }

  int rows = 25, columns = 80;
  int baud = 0;
  testing::VtermScreen vt{rows, columns};
  int master = -1, slave = -1;
  std::unique_ptr<TtyOwner> tty;
  std::unique_ptr<TerminalFrontend> frontend;
  FolderMachine machine{"."};
};

TEST_F(PtyTerminal, KeysTypedAtTheTerminalReachTheProgram) {
  Type("\x1b[Bq\x03");
  EXPECT_EQ(machine.DosReadKey(), 0);
  EXPECT_EQ(machine.DosReadKey(), make::kDown);
  EXPECT_EQ(machine.DosReadKey(), 'q');
  EXPECT_EQ(machine.DosReadKey(), 3) << "Ctrl-C is a key";
  Type("\x1b");
  EXPECT_EQ(machine.DosReadKey(), 27) << "a lone Esc, after the timeout";
}

TEST_F(PtyTerminal, APasteReachesTheProgramWholeAsItTakesTheKeys) {
  const std::string name = "a-file-name-longer-than-the-bios-ring.txt";
  Type("\x1b[200~" + name + "\r\x1b[201~\r");
  std::string taken;
  while (taken.size() < name.size() + 1) taken += static_cast<char>(machine.DosReadKey());
  EXPECT_EQ(taken, name + "\r") << "the pasted line break dropped, the Enter typed after it kept";
  frontend->Finish(machine);
  frontend.reset();
  fcntl(master, F_SETFL, O_NONBLOCK);
  std::string sent;
  char buffer[4096];
  for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;) sent.append(buffer, static_cast<std::size_t>(n));
  EXPECT_NE(sent.find("\x1b[?2004l"), std::string::npos) << "bracketed paste is turned off at the end";
}

// The program takes a key every five retraces, as slowly as a menu; the terminal
// sends 100 KB of paste (more than the pty holds: written meanwhile), then the
// stop key. The program reads it next, after at most the pasted keys typed while
// the Esc timeout ran, not after the paste's 80 keys.
TEST_F(PtyTerminal, EscAndCtrlCStopAHundredKilobytePasteAtOnce) {
  for (const std::string stop : {"\x1b", "\x03"}) {
    const std::string bytes = "\x1b[200~" + std::string(100'000, 'x') + "\x1b[201~" + stop;
    std::thread terminal([&] {
      for (std::size_t sent = 0; sent < bytes.size();) {
        const ssize_t n = write(master, bytes.data() + sent, bytes.size() - sent);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
      }
    });
    int pasted_keys_read = 0;
    std::uint8_t key = machine.DosReadKey();
    for (; key == 'x'; key = machine.DosReadKey()) {
      ++pasted_keys_read;
      for (int i = 0; i < 5; ++i) machine.WaitRetrace();
    }
    terminal.join();
    EXPECT_EQ(key, static_cast<std::uint8_t>(stop[0]));
    EXPECT_LE(pasted_keys_read, 10) << "stopped by byte " << static_cast<int>(stop[0]);
    EXPECT_TRUE(frontend->PasteWasCut());
    EXPECT_TRUE(machine.Keys().BufferEmpty());
  }
}

// The start of a paste came and its end never does: once the terminal has been
// silent a while, what came is typed and the keys after it act.
TEST_F(PtyTerminal, APasteWhoseEndNeverComesEndsAndTheNextKeysAct) {
  auto key_comes = [&] {
    for (int i = 0; i < 3 * 70 && machine.Keys().BufferEmpty(); ++i) machine.WaitRetrace();
    return !machine.Keys().BufferEmpty();
  };
  Type("\x1b[200~ab");
  ASSERT_TRUE(key_comes()) << "the paste never ended";
  EXPECT_EQ(machine.DosReadKey(), 'a');
  EXPECT_EQ(machine.DosReadKey(), 'b');
  Type("q\r");
  EXPECT_EQ(machine.DosReadKey(), 'q');
  EXPECT_EQ(machine.DosReadKey(), '\r') << "Enter is a key again, not pasted text";
  EXPECT_FALSE(frontend->PasteWasCut());
}

TEST_F(PtyTerminal, WithTheKittyProtocolPort60ShowsRealMakeAndBreakCodes) {
  Type("\x1b[?27u\x1b[1;1:1B");  // the terminal answers the query, then Down goes down
  ASSERT_TRUE(Port60Shows(make::kDown));
  for (int i = 0; i < 70; ++i) machine.WaitRetrace();
  EXPECT_EQ(machine.In(port::kKeyboardData), make::kDown) << "held for a second: no timeout lets it go";
  Type("\x1b[1;1:3B");
  EXPECT_TRUE(Port60Shows(make::kDown | 0x80));
}

// A press and its release in one read: the break code waits for the retrace after
// the one that first sees the key, as the window's does.
TEST_F(PtyTerminal, WithTheKittyProtocolAQuickTapIsSeenAtARetrace) {
  Type("\x1b[?27u\x1b[1;1:1B\x1b[1;1:3B");
  EXPECT_TRUE(Port60Shows(make::kDown));
  EXPECT_TRUE(Port60Shows(make::kDown | 0x80));
}

struct SmallPtyTerminal : PtyTerminal {
  SmallPtyTerminal() {
    rows = 20;
    columns = 60;
    vt.Resize(rows, columns);
  }
};

TEST_F(SmallPtyTerminal, AsksToBeEnlargedThenShowsTheScreenCentred) {
  machine.TextBuffer()[0] = 'A';
  machine.WaitRetrace();
  ReadIntoEmulator();
  EXPECT_EQ(vt.RowText(10), " Please make the terminal at least 80 x 24 (it is 60 x 20).");
  EXPECT_EQ(vt.RowText(11), std::string(18, ' ') + "Esc or Ctrl-C to leave.");
  ResizeTo(30, 100);
  EXPECT_EQ(testing::CountWrongCells(vt, machine.Frame(), {2, 10, 30, 100}, ColourMode::TrueColour), 0);
  EXPECT_EQ(vt.RowText(2), std::string(10, ' ') + "A");
}

TEST_F(SmallPtyTerminal, KeysTypedWhileTheScreenCannotBeShownDoNotReachTheProgram) {
  Type("\x1b[200~lost\x1b[201~q\r\x1b[B");
  EXPECT_EQ(EndCode(10), std::nullopt) << "keys other than Esc and Ctrl-C do not end the run";
  EXPECT_TRUE(machine.Keys().BufferEmpty()) << "neither the paste nor q, Enter or Down";
  ResizeTo(25, 80);
  Type("k");
  EXPECT_EQ(machine.DosReadKey(), 'k');
}

// Esc and Ctrl-C, as a plain terminal and as the kitty protocol send them, end
// the run as the main menu's Esc and as SIGINT do.
struct LeavingATerminalTooSmall : SmallPtyTerminal, ::testing::WithParamInterface<std::pair<const char*, int>> {};

TEST_P(LeavingATerminalTooSmall, EndsTheRunWithItsExitCode) {
  Type(GetParam().first);
  EXPECT_EQ(EndCode(70), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(EscAndCtrlC, LeavingATerminalTooSmall,
                         ::testing::Values(std::pair{"\x1b", 0}, std::pair{"\x1b[27u", 0}, std::pair{"\x03", 130},
                                           std::pair{"\x1b[99;5u", 130}));

struct ShortPtyTerminal : PtyTerminal {
  ShortPtyTerminal() {
    rows = 24;
    vt.Resize(rows, columns);
  }
  // Our rows as letters in column 0, the edge rows' corners blank for the
  // arrow; the cursor hidden.
  void MarkRows() {
    machine.SetCursorShape({0x20, 0});
    for (int row = 0; row < kRows; ++row) machine.TextBuffer()[row * kRowBytes] = static_cast<std::uint8_t>('A' + row);
  }
};

// 80 x 24: the screen without its last row, marked at the bottom edge; the
// cursor on the last row brings it in and the first goes, marked at the top; at
// 25 rows the whole screen, the marks gone.
TEST_F(ShortPtyTerminal, ShowsTheRowsInFocusAndMarksTheSideLeftOut) {
  MarkRows();
  machine.WaitRetrace();
  ReadIntoEmulator();
  EXPECT_EQ(vt.RowText(0), "A");
  EXPECT_EQ(vt.RowText(23), "X" + std::string(78, ' ') + "\u25BC");
  machine.SetCursorShape({6, 7});
  machine.SetCursorPosition({3, kRows - 1});
  machine.WaitRetrace();
  ReadIntoEmulator();
  EXPECT_EQ(vt.RowText(0), "B" + std::string(78, ' ') + "\u25B2");
  EXPECT_EQ(vt.RowText(23), "Y");
  EXPECT_TRUE(vt.CursorVisible() && vt.CursorRow() == 23 && vt.CursorColumn() == 3);
  ResizeTo(25, 80);
  EXPECT_EQ(testing::CountWrongCells(vt, machine.Frame(), {}, ColourMode::TrueColour), 0);
}

// What changed before a key does not count once it comes: the program's own
// change on the first row, then a key and its change on the last.
TEST_F(ShortPtyTerminal, TheRowsChangedAfterAKeyLeadTheView) {
  MarkRows();
  machine.WaitRetrace();
  machine.TextBuffer()[2] = 'a';
  machine.WaitRetrace();
  Type("x");
  EXPECT_EQ(machine.DosReadKey(), 'x');
  machine.TextBuffer()[(kRows - 1) * kRowBytes + 2] = 'y';
  machine.WaitRetrace();
  ReadIntoEmulator();
  EXPECT_EQ(vt.RowText(23), "Yy");
}

TEST_F(PtyTerminal, FramesATerminalCannotTakeAreDroppedAndTheProgramGoesOn) {
  Display display(machine);
  display.SavePalette();
  std::ranges::copy(ScreenImage(BuiltinScreen::Intro), machine.TextBuffer().begin());
  const std::int64_t first_frame = machine.FrameNumber();
  display.FadeOut();
  display.FadeIn();
  // Each of those frames rewrites thousands of cells; had they been queued, the
  // terminal would have half a megabyte waiting, and a blocking write would hang here.
  EXPECT_GE(machine.FrameNumber() - first_frame, 2 * Display::kFadeSteps);
  fcntl(master, F_SETFL, O_NONBLOCK);
  const std::size_t waiting = DrainAll(master);
  EXPECT_LT(waiting, 64u * 1024) << "what the terminal holds is what it could take, not every frame";
}

struct SlowLinePtyTerminal : PtyTerminal {
  SlowLinePtyTerminal() { baud = 2400; }
};

// On a line of 2400 bits a second the fade's frames are dropped while the line
// carries the first, not waited for: the fade takes its 64 retraces, and the
// terminal is sent what the line carried in that time, no more.
TEST_F(SlowLinePtyTerminal, TheFadeKeepsItsTimeAndTheOutputTheLinesSpeed) {
  Display display(machine);
  display.SavePalette();
  std::ranges::copy(ScreenImage(BuiltinScreen::Intro), machine.TextBuffer().begin());
  fcntl(master, F_SETFL, O_NONBLOCK);
  DrainAll(master);  // what the terminal owner wrote on taking it
  const Nanos start = SteadyNanos();
  const std::int64_t first_frame = machine.FrameNumber();
  display.FadeOut();
  const double seconds = static_cast<double>(SteadyNanos() - start) / 1e9;
  EXPECT_LE(machine.FrameNumber() - first_frame, Display::kFadeSteps + 7) << "a step a retrace";
  const double line_carried = seconds * baud / 10;
  const auto sent = static_cast<double>(DrainAll(master));
  EXPECT_LE(sent, line_carried * 1.02 + 8) << seconds << " s";
  EXPECT_GE(sent, line_carried * 0.9) << seconds << " s: the line kept busy";
}

}  // namespace
}  // namespace vesk
