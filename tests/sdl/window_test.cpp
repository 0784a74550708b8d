// The window under a real X server (Xvfb, started by with_xvfb.sh): what it shows
// against the PNG dumps, and real X key events as a user types them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontends/headless/dumps.h"
#include "host/console_output.h"
#include "magazine/magazine.h"
#include "music/silent_kit.h"
#include "platform/os/folder_machine.h"
#include "platform/os/host_signals.h"
#include "platform/program_halt.h"
#include "sound/mod_player_kit.h"
#include "tests/sdl/driven_window.h"
#include "tests/support/issue_writer.h"
#include "tests/support/magazine_run.h"
#include "tests/support/png_image.h"
#include "tests/support/screen_cells.h"

namespace vesk::testing {
namespace {

constexpr Nanos kMs = 1'000'000;

// The main menu's items stand in column 5 of these rows; the bar is attribute 12.
constexpr int kMainMenuRows[] = {9, 10, 11, 12, 13, 14, 15, 16, 17, 19};
constexpr int kAnsiArtItem = 4;
constexpr int kPictureRows = 200;

// The item (from 1) under the main menu's bar, or 0 when the main menu is not shown.
int BarItem(const Machine& machine) {
  if (CellChar(machine.Screen(), 5, kMainMenuRows[0]) != 'e') return 0;
  for (int i = 0; i < static_cast<int>(std::size(kMainMenuRows)); ++i) {
    if (CellAttr(machine.Screen(), 5, kMainMenuRows[i]) == 12) return i + 1;
  }
  return 0;
}

// The number of the article's row shown in screen row `row`, or 0 when it shows
// no row of the article named.
int TopRow(const Machine& machine, const std::string& article, int row) {
  const std::string text = CellText(machine.Screen(), 1, row, 20);
  if (!text.starts_with(article + " row ")) return 0;
  return std::atoi(text.c_str() + article.size() + 5);
}
int PictureTop(const Machine& machine) { return TopRow(machine, "picture", 1); }
// The text view's window begins at row 6.
int EditorialTop(const Machine& machine) { return TopRow(machine, "editorial", 6); }

// The steps of a driven run from the main menu to the ANSI art section's
// picture: Down to the section, Enter, Enter on the list; done once the picture
// has faded in (over 64 retraces, in which no key is read) and shown a while.
class PictureWalk {
 public:
  bool Done(const Machine& m, bool for_key) {
    if (!in_list_) {
      if (!for_key || BarItem(m) == 0) return false;
      in_list_ = BarItem(m) >= kAnsiArtItem;
      Xdo(in_list_ ? "key Return" : "key Down");
      return false;
    }
    if (for_key && BarItem(m) == 0 && PictureTop(m) == 0) Xdo("key Return");
    return PictureTop(m) == 1 && ++faded_in_passes_ >= 80;
  }

 private:
  bool in_list_ = false;
  int faded_in_passes_ = 0;
};

std::vector<std::string> NumberedRows(const std::string& article, int count) {
  std::vector<std::string> rows;
  for (int r = 1; r <= count; ++r) rows.push_back(article + " row " + std::to_string(r));
  return rows;
}

// An editorial and a tall ANSI picture whose rows say their numbers.
void WriteFixtureIssue(const std::filesystem::path& dir) {
  WriteIssue(dir, {FixtureArticle::FromText("Hello", "Ed", "Editorial", "EDIT", NumberedRows("editorial", 40)),
                   FixtureArticle::FromText("Rows", "Drawer", "Art", "ANS", NumberedRows("picture", kPictureRows),
                                            0x1E)});
}

// The screenshot as the window showed it, against the dump scaled by the same
// whole multiple.
void ExpectScreenshotIsDumpScaled(const std::filesystem::path& screenshot, const std::filesystem::path& dump) {
  const auto shot = ReadPng(screenshot);
  const auto picture = ReadPng(dump);
  ASSERT_TRUE(shot) << screenshot;
  ASSERT_TRUE(picture) << dump;
  ASSERT_EQ(picture->width, kPictureWidth);
  const int n = shot->width / kPictureWidth;
  ASSERT_GE(n, 1);
  ASSERT_EQ(shot->width, n * kPictureWidth);
  ASSERT_EQ(shot->height, n * kPictureHeight);
  EXPECT_TRUE(std::ranges::any_of(picture->pixels, [](Pixel p) { return p != 0; })) << "a black picture proves little";
  EXPECT_TRUE(*shot == ScaleUp(*picture, n)) << "the window's picture differs from the dump scaled " << n << " times";
}

struct WindowRun {
  WindowRun(std::filesystem::path directory, DrivenWindow::Step step, SdlOptions options = {})
      : dir(std::move(directory)), machine(dir) {
    WriteFixtureIssue(dir);
    options.screenshot_dir = dir;
    window = std::make_unique<DrivenWindow>(options, std::move(step));
    machine.Attach(*window);
  }
  int Run() {
    SilentKit kit;
    return Run(kit);
  }
  int Run(MusicKit& kit) {
    Magazine magazine(machine, kit);
    return magazine.Run("");
  }
  std::filesystem::path dir;
  FolderMachine machine;
  std::unique_ptr<DrivenWindow> window;
};

TEST(Window, ShowsTheMainMenuAsItsPngDumpScaledByAWholeMultiple) {
  bool shot = false;
  const auto dir = FreshDirectory("shot");
  WindowRun run(dir, [&](Machine& m, Nanos, bool for_key) {
    if (shot || !for_key || BarItem(m) != 1) return;
    shot = true;
    // The keys wait in the window's queue; the wait that takes them first shows
    // this frame, so the dump is written last, in the same phase of the cursor.
    Xdo("key F12 Escape");
    ASSERT_EQ(WriteDump(m, dir / "dump.png"), "");
  });
  EXPECT_EQ(run.Run(), 0);
  ASSERT_TRUE(shot);
  ExpectScreenshotIsDumpScaled(run.dir / "vesk-001.png", run.dir / "dump.png");
}

TEST(Window, ClosingItEndsTheProgramInOrder) {
  bool closed = false;
  WindowRun run(FreshDirectory("close"), [&](Machine& m, Nanos, bool for_key) {
    if (closed || !for_key || BarItem(m) != 1) return;
    closed = true;
    CloseWindow();
  });
  EXPECT_EQ(run.Run(), 0);
  EXPECT_TRUE(closed);
  EXPECT_NE(ConsoleOutput(run.machine, std::nullopt).find(":: vesk magazine"), std::string::npos) << "the closing banner";
  EXPECT_EQ(run.machine.Dac().Entries(), Mode3Palette()) << "the banner's fade-in ran to its end";
  EXPECT_EQ(run.machine.GetTypematic(), Typematic{}) << "the keyboard repeat was put back";
}

TEST(Window, ASignalEndsTheProgramInOrderWithItsNumber) {
  WatchEndSignals();
  bool signalled = false;
  WindowRun run(FreshDirectory("signal"), [&](Machine& m, Nanos, bool for_key) {
    if (signalled || !for_key || BarItem(m) != 1) return;
    signalled = true;
    std::raise(SIGTERM);
  });
  EXPECT_EQ(run.Run(), 128 + SIGTERM);
  EXPECT_TRUE(signalled);
  EXPECT_NE(ConsoleOutput(run.machine, std::nullopt).find(":: vesk magazine"), std::string::npos) << "the closing banner";
}

// Real key events from the main menu to the ANSI art section's picture and back:
// Down moves the bar, Enter opens the list and the picture, a held Down scrolls
// the picture one row a frame, Esc leaves the picture, the list, and the program.
TEST(Window, KeysBrowseFromTheMainMenuToAPictureAndBack) {
  enum class Stage { ToAnsiArt, OpenPicture, Scroll, Released, LeaveViewer, LeaveList, LeaveMenu, Ended };
  Stage stage = Stage::ToAnsiArt;
  std::vector<int> bar_seen;
  struct Pass {
    int top;
    std::int64_t frame;
  };
  std::vector<Pass> held, released;
  WindowRun run(FreshDirectory("browse"), [&](Machine& m, Nanos, bool for_key) {
    switch (stage) {
      case Stage::ToAnsiArt:
        if (!for_key) return;
        bar_seen.push_back(BarItem(m));
        if (BarItem(m) < kAnsiArtItem) return Xdo("key Down");
        stage = Stage::OpenPicture;
        return Xdo("key Return");
      case Stage::OpenPicture:
        if (for_key && BarItem(m) == 0) return Xdo("key Return");  // the ANSI list, the bar on the picture
        if (PictureTop(m) == 1) {
          stage = Stage::Scroll;
          Xdo("keydown Down");
        }
        return;
      case Stage::Scroll:
        held.push_back({PictureTop(m), m.FrameNumber()});
        if (PictureTop(m) >= 60) {
          stage = Stage::Released;
          Xdo("keyup Down");
        }
        return;
      case Stage::Released:
        released.push_back({PictureTop(m), m.FrameNumber()});
        if (released.size() == 20) {
          stage = Stage::LeaveViewer;
          // A tap quicker than a frame: the view samples port 60h once a frame,
          // and the window keeps the make code there until it has been seen.
          Xdo("key Escape");
        }
        return;
      case Stage::LeaveViewer:
        if (PictureTop(m) != 0) return;
        stage = Stage::LeaveList;
        return;
      case Stage::LeaveList:
        // The list may have taken the Esc that the viewer left in the ring.
        if (!for_key) return;
        if (BarItem(m) != kAnsiArtItem) return Xdo("key Escape");
        stage = Stage::LeaveMenu;
        [[fallthrough]];
      case Stage::LeaveMenu:
        if (!for_key) return;
        EXPECT_EQ(BarItem(m), kAnsiArtItem) << "back in the main menu, the bar on the section left";
        stage = Stage::Ended;
        return Xdo("key Escape");
      case Stage::Ended:
        if (!for_key) return;  // the closing banner fades in
        ADD_FAILURE() << "the program waits for a key after Esc in the main menu";
        HostEnd(124);
    }
  });
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(stage, Stage::Ended);
  EXPECT_EQ(bar_seen, (std::vector<int>{1, 2, 3, 4}));

  // While Down is held, each pass of the picture view (one retrace wait) scrolls
  // one row; the passes follow the retraces, so that is one row a frame.
  const auto first_move = std::ranges::find_if(held, [](const Pass& p) { return p.top > 1; });
  ASSERT_NE(first_move, held.end());
  for (auto p = first_move + 1; p != held.end(); ++p) EXPECT_EQ(p->top, (p - 1)->top + 1) << "pass " << (p - held.begin());
  const Pass& last = held.back();
  const double frames = static_cast<double>(last.frame - first_move->frame);
  // Frames that a busy machine drops cost rows; the typematic rate would give a third.
  EXPECT_GE(last.top - first_move->top, 0.5 * frames) << "rows scrolled against the frames that passed";
  EXPECT_LE(last.top - first_move->top, frames + 1);
  // Once the break code is in, scrolling stops.
  ASSERT_EQ(released.size(), 20u);
  EXPECT_LE(released.back().top, released.front().top + 2);
  EXPECT_EQ(released.back().top, released[released.size() - 2].top);
}

// The wheel turned over the window: each notch is one row, quick notches
// included, in the editorial's text view (read key by key) and in a picture
// (sampled from port 60h once a retrace); the window shows what the dump does.
TEST(Window, WheelNotchesScrollOneRowEach) {
  enum class Stage { OpenEditorial, TurnDown, TurnUp, ToPicture, TurnPicture, Settle, Ended };
  Stage stage = Stage::OpenEditorial;
  std::vector<int> editorial_tops, picture_tops;
  PictureWalk to_picture;
  const auto dir = FreshDirectory("wheel");
  // Three notches towards the user, as quickly as the wheel sends them.
  const std::string three_down = "mousemove --window %1 200 200 click --repeat 3 --delay 1 5";
  WindowRun run(dir, [&](Machine& m, Nanos, bool for_key) {
    switch (stage) {
      case Stage::OpenEditorial:
        if (!for_key || BarItem(m) != 1) return;
        stage = Stage::TurnDown;
        return Xdo("key Return");
      case Stage::TurnDown:
        if (!for_key || EditorialTop(m) == 0) return;
        editorial_tops.push_back(EditorialTop(m));
        if (EditorialTop(m) == 1) return Xdo(three_down);
        if (EditorialTop(m) < 4) return;
        stage = Stage::TurnUp;
        // The screenshot is taken before the notch away from the user moves on.
        Xdo("key F12 click 4");
        ASSERT_EQ(WriteDump(m, dir / "dump.png"), "");
        return;
      case Stage::TurnUp:
        if (!for_key) return;
        editorial_tops.push_back(EditorialTop(m));
        stage = Stage::ToPicture;
        return Xdo("key Escape");
      case Stage::ToPicture:
        if (!to_picture.Done(m, for_key)) return;
        stage = Stage::TurnPicture;
        return Xdo("mousemove --window %1 200 200 click --repeat 5 --delay 1 5");
      case Stage::TurnPicture:
      case Stage::Settle:
        picture_tops.push_back(PictureTop(m));
        if (PictureTop(m) == 6 && stage == Stage::TurnPicture) stage = Stage::Settle;
        // A second's passes after the last notch: nothing more moves.
        if (stage == Stage::Settle && std::ranges::count(picture_tops, PictureTop(m)) == 70) {
          stage = Stage::Ended;
          CloseWindow();
        }
        return;
      case Stage::Ended: return;
    }
  });
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(stage, Stage::Ended);
  EXPECT_EQ(editorial_tops, (std::vector<int>{1, 2, 3, 4, 3}));
  ExpectScreenshotIsDumpScaled(dir / "vesk-001.png", dir / "dump.png");
  std::vector<int> moves;
  std::ranges::unique_copy(picture_tops, std::back_inserter(moves));
  EXPECT_EQ(moves, (std::vector<int>{2, 3, 4, 5, 6})) << "one row a notch, none skipped, none more";
}

// The window's title as the X server has it (xprop, as a window manager reads it).
std::string WindowTitle() {
  const char* command = "timeout 120 xprop -id \"$(xdotool search --name '^VESK Magazine' | head -1)\" _NET_WM_NAME";
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> pipe(popen(command, "r"), pclose);
  std::string out;
  char buffer[256];
  while (pipe && std::fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
  const std::size_t first = out.find('"'), last = out.rfind('"');
  return first < last ? out.substr(first + 1, last - first - 1) : "no title in: " + out;
}

// The title names the article, then the picture, with the start-up module
// playing (into a WAV file, so that the run needs no sound card). Each is
// checked at the wait after the one that showed it: the title is given as a
// wait begins.
TEST(Window, TitleNamesTheArticleThePictureAndTheModulePlaying) {
  enum class Stage { OpenEditorial, ReadEditorial, ToPicture, Leave, Ended };
  Stage stage = Stage::OpenEditorial;
  const std::string playing = " - now playing: shades of noise by tick";
  std::optional<std::string> due;
  std::vector<std::string> titles;
  PictureWalk to_picture;
  const auto dir = FreshDirectory("title");
  WindowRun run(dir, [&](Machine& m, Nanos, bool for_key) {
    if (due) titles.push_back(WindowTitle() == *due ? "as due" : WindowTitle() + " (due: " + *due + ")");
    due.reset();
    switch (stage) {
      case Stage::OpenEditorial:
        if (!for_key || BarItem(m) != 1) return;
        stage = Stage::ReadEditorial;
        return Xdo("key Return");
      case Stage::ReadEditorial:
        if (!for_key || EditorialTop(m) != 1) return;
        stage = Stage::ToPicture;
        due = "VESK Magazine - Hello, by Ed, Editorial" + playing;
        return Xdo("key Escape");
      case Stage::ToPicture:
        if (!to_picture.Done(m, for_key)) return;
        stage = Stage::Leave;
        due = "VESK Magazine - Rows, by Drawer, Art" + playing;
        return;
      case Stage::Leave:
        stage = Stage::Ended;
        return CloseWindow();
      case Stage::Ended: return;
    }
  });
  std::filesystem::copy_file(std::filesystem::path(VESK_MODULE_DIR) / "shades.mod", dir / "adsr.mod");
  ModPlayerKit kit(run.machine, WavAudio((dir / "music.wav").string()));
  EXPECT_EQ(run.Run(kit), 0);
  EXPECT_EQ(stage, Stage::Ended);
  EXPECT_EQ(titles, (std::vector<std::string>{"as due", "as due"}));
}

// A small program of its own: reads keys while the test holds x down.
TEST(Window, HeldKeysRepeatAtTheProgramsTypematicRateNotTheHosts) {
  const auto dir = FreshDirectory("typematic");
  FolderMachine machine(dir);
  bool pressed = false;
  DrivenWindow window({.screenshot_dir = dir}, [&](Machine&, Nanos, bool for_key) {
    if (pressed || !for_key) return;
    pressed = true;
    Xdo("keydown x");
  });
  machine.Attach(window);
  machine.SetTypematic({5, 31});  // the keyboard takes delay code 5 as 1: 500 ms, then 2 a second
  std::vector<Nanos> times;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(machine.DosReadKey(), 'x');
    times.push_back(machine.Now());
  }
  Xdo("keyup x");
  EXPECT_NEAR(static_cast<double>(times[1] - times[0]), 500.0 * kMs, 100.0 * kMs) << "the typematic delay";
  EXPECT_NEAR(static_cast<double>(times[2] - times[1]), 500.0 * kMs, 100.0 * kMs) << "the typematic period";
}

TEST(Window, HostKeysNeverReachTheProgram) {
  const auto dir = FreshDirectory("host-keys");
  // A dangling link planted under the first screenshot's name is passed over, not followed.
  std::filesystem::create_symlink(dir / "pointed-at.png", dir / "vesk-001.png");
  FolderMachine machine(dir);
  bool typed = false;
  DrivenWindow window({.scaling = Scaling::Monitor4x3, .screenshot_dir = dir}, [&](Machine&, Nanos, bool for_key) {
    if (typed || !for_key) return;
    typed = true;
    Xdo("key F12 alt+Return F12 alt+KP_Enter F12 a");
  });
  machine.Attach(window);
  EXPECT_EQ(machine.DosReadKey(), 'a');
  EXPECT_TRUE(machine.Keys().BufferEmpty());
  const auto windowed = ReadPng(dir / "vesk-002.png");
  const auto full_screen = ReadPng(dir / "vesk-003.png");
  const auto windowed_again = ReadPng(dir / "vesk-004.png");
  ASSERT_TRUE(windowed && full_screen && windowed_again);
  EXPECT_FALSE(std::filesystem::exists(dir / "pointed-at.png"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "vesk-001.png"));
  EXPECT_EQ(windowed->width * 3, windowed->height * 4) << "the monitor's 4:3 picture";
  EXPECT_EQ(full_screen->height, 1080) << "full screen on the 1920x1080 display";
  EXPECT_EQ(windowed_again->height, windowed->height) << "Alt+Enter again: the window as it was";
}

TEST(Window, ShiftInsertTypesTheClipboardAsTheProgramTakesTheKeys) {
  const auto dir = FreshDirectory("paste");
  FolderMachine machine(dir);
  const std::string name = "a-file-name-longer-than-the-bios-ring.txt";
  bool pasted = false;
  DrivenWindow window({.screenshot_dir = dir}, [&](Machine&, Nanos, bool for_key) {
    if (pasted || !for_key) return;
    pasted = true;
    ASSERT_EQ(SDL_SetClipboardText((name + "\n").c_str()), 0) << SDL_GetError();
    Xdo("key shift+Insert x");
  });
  machine.Attach(window);
  std::string taken;
  while (taken.size() < name.size() + 1) taken += static_cast<char>(machine.DosReadKey());
  EXPECT_EQ(taken, name + "x") << "the line break dropped, the key typed after the paste after it";
  EXPECT_TRUE(machine.Keys().BufferEmpty()) << "the Insert key itself never reached the program";
}

// 100 KB in the clipboard, Shift+Insert and Esc at once: the program, taking a
// key every five retraces as slowly as a menu, reads Esc next after at most the
// pasted keys typed before the Esc came, not after the paste's 80 keys.
TEST(Window, EscStopsAHundredKilobytePasteAtOnce) {
  const auto dir = FreshDirectory("long-paste");
  FolderMachine machine(dir);
  bool pasted = false;
  DrivenWindow window({.screenshot_dir = dir}, [&](Machine&, Nanos, bool for_key) {
    if (pasted || !for_key) return;
    pasted = true;
    ASSERT_EQ(SDL_SetClipboardText(std::string(100'000, 'x').c_str()), 0) << SDL_GetError();
    Xdo("key shift+Insert Escape");
  });
  machine.Attach(window);
  int pasted_keys_read = 0;
  std::uint8_t key = machine.DosReadKey();
  for (; key == 'x'; key = machine.DosReadKey()) {
    ++pasted_keys_read;
    for (int i = 0; i < 5; ++i) machine.WaitRetrace();
  }
  EXPECT_EQ(key, 27);
  EXPECT_LE(pasted_keys_read, 10);
}

}  // namespace
}  // namespace vesk::testing
