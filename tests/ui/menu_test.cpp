// The lightbar menu: its keys, the bar's animation counted in virtual time, the
// keyboard flushes, labels cut to 70 and menus given fewer items than their room.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <sstream>

#include "platform/os/folder_machine.h"
#include "platform/pc_keys.h"
#include "platform/program_halt.h"
#include "tests/support/screen_cells.h"
#include "ui/menu.h"

namespace vesk {
namespace {

// Types its keys one at a time when the menu waits for one, and records every
// timed wait: how long it lasts and the screen while it runs.
struct MenuHost : Frontend {
  void Sync(Machine&) override {}
  void Wait(Machine& machine, Nanos until, bool for_key) override {
    if (!for_key) {
      waits_ms.push_back(static_cast<double>(until - machine.Now()) / 1e6);
      screens.push_back(machine.Screen());
      if (on_timed_wait) on_timed_wait(machine, static_cast<int>(waits_ms.size()));
      machine.AdvanceTo(until);
      return;
    }
    if (keys.empty()) {
      ADD_FAILURE() << "the menu waits for a key that no test gave";
      HostEnd(124);
    }
    Type(machine, keys.front());
    keys.pop_front();
  }
  static void Type(Machine& machine, const PcKey& key) {
    machine.KeyDown(key, false);
    machine.KeyUp(key.make);
  }
  std::deque<PcKey> keys;
  std::vector<double> waits_ms;
  std::vector<ScreenBytes> screens;
  std::function<void(Machine&, int)> on_timed_wait;  // given the wait's number, from 1
};

std::vector<PcKey> Keys(const std::string& names) {
  std::vector<PcKey> keys;
  std::istringstream in(names);
  for (std::string name; in >> name;) {
    const auto key = name.size() == 1 ? KeyForChar(static_cast<std::uint8_t>(name[0])) : KeyForName(name);
    EXPECT_TRUE(key) << name;
    keys.push_back(*key);
  }
  return keys;
}

using testing::CellAttr;
using testing::CellText;

struct MenuTest : ::testing::Test {
  MenuTest() {
    machine.Attach(host);
    std::ranges::fill(machine.TextBuffer(), std::uint8_t{0xB1});
  }
  // Four items in a column from row 5, highlight 0x1F, normal 0x07.
  void FourItems() {
    menu.NewMenu(4);
    for (int i = 0; i < 4; ++i) {
      menu.AddMenuItem(kLabels[i], 0x1F, 0x07, 10, static_cast<std::uint8_t>(5 + i));
    }
  }
  std::uint8_t Run(std::uint8_t start, const std::string& keys) {
    for (const PcKey& k : Keys(keys)) host.keys.push_back(k);
    const std::uint8_t chosen = menu.RunMenu(start);
    menu.FreeMenu();
    return chosen;
  }
  static constexpr const char* kLabels[4] = {"one", "two", "three", "four"};

  MenuHost host;
  FolderMachine machine{"."};
  TextLayer text{machine};
  Display display{machine};
  Menu menu{text, display};
};

TEST_F(MenuTest, KeysMoveTheBarAndEnterOrEscEndTheMenu) {
  struct Case {
    std::uint8_t start;
    const char* keys;
    std::uint8_t chosen;
    int bar;  // the item that shows the bar when the menu has ended
  } const cases[] = {
      {1, "Enter", 1, 1},
      {3, "Enter", 3, 3},
      {1, "Up Enter", 4, 4},  // wraps from the first to the last
      {1, "Left Enter", 4, 4},
      {4, "Down Enter", 1, 1},  // and from the last to the first
      {4, "Right Enter", 1, 1},
      {1, "Right Down Enter", 3, 3},
      {3, "Up Left Enter", 1, 1},
      {2, "End Enter", 4, 4},
      {3, "Home Enter", 1, 1},
      {1, "End End Home Home Enter", 1, 1},
      {2, "Esc", 4, 2},  // Esc means the exit item wherever the bar stands
      {1, "Down Down Esc", 4, 3},
      {2, "x 7 F1 PgUp PgDn Ins Space Enter", 2, 2},  // keys that only replay the bar
  };
  for (const Case& c : cases) {
    FourItems();
    EXPECT_EQ(Run(c.start, c.keys), c.chosen) << c.keys;
    EXPECT_TRUE(host.keys.empty()) << c.keys;
    for (int i = 1; i <= 4; ++i) {
      EXPECT_EQ(CellAttr(machine.Screen(), 10, 4 + i), i == c.bar ? 0x1F : 0x07) << c.keys << ", item " << i;
    }
  }
}

TEST_F(MenuTest, TheMenuDrawsItsLabelsAndTouchesNothingElse) {
  ScreenBytes before = machine.Screen();
  FourItems();
  Run(1, "Down Enter");
  for (int i = 0; i < 4; ++i) {
    const std::string label = kLabels[i];
    EXPECT_EQ(CellText(machine.Screen(), 10, 5 + i, static_cast<int>(label.size())), label);
    for (std::size_t k = 0; k < label.size(); ++k) {
      const int o = (4 + i) * 160 + (9 + static_cast<int>(k)) * 2;
      before[o] = machine.Screen()[o];
      before[o + 1] = machine.Screen()[o + 1];
      EXPECT_EQ(machine.Screen()[o + 1], i == 1 ? 0x1F : 0x07) << label;
    }
  }
  EXPECT_EQ(machine.Screen(), before) << "no cell outside the labels changed";
}

TEST_F(MenuTest, TheBarBuildsUpAt8MsAndComesDownAt5MsOneCellAtATime) {
  const std::string editorial = "e d i t o r i a l";  // 17 characters
  menu.NewMenu(2);
  menu.AddMenuItem(editorial, 12, 8, 5, 9);
  menu.AddMenuItem("a r t", 12, 8, 5, 10);
  EXPECT_EQ(Run(1, "Down Enter"), 2);
  ASSERT_EQ(host.waits_ms.size(), 17u + 17u + 5u);
  double build = 0, down = 0, second = 0;
  for (int i = 0; i < 17; ++i) build += host.waits_ms[i];
  for (int i = 17; i < 34; ++i) down += host.waits_ms[i];
  for (int i = 34; i < 39; ++i) second += host.waits_ms[i];
  EXPECT_DOUBLE_EQ(build, 136.0);
  EXPECT_DOUBLE_EQ(down, 85.0);
  EXPECT_DOUBLE_EQ(second, 40.0);
  // During the k-th wait of the build-up the first k cells carry the bar; during
  // the k-th wait of the take-down the last k cells have lost it.
  for (int k = 1; k <= 17; ++k) {
    for (int c = 1; c <= 17; ++c) {
      EXPECT_EQ(CellAttr(host.screens[k - 1], 4 + c, 9), c <= k ? 12 : 8) << "build-up " << k << " cell " << c;
      EXPECT_EQ(CellAttr(host.screens[16 + k], 4 + c, 9), c > 17 - k ? 8 : 12) << "take-down " << k << " cell " << c;
    }
  }
}

TEST_F(MenuTest, KeysThatDoNotEndTheMenuReplayTheBar) {
  struct Case {
    const char* keys;
    std::vector<double> waits_ms;  // after the first build-up of "abc"
  } const cases[] = {
      {"x Enter", {8, 8, 8}},                 // a letter: build-up again, no take-down
      {"PgUp Enter", {8, 8, 8}},
      {"Home Enter", {5, 5, 5, 8, 8, 8}},     // on the first item: down and up again
      {"Down Enter", {5, 5, 5, 8, 8}},        // to "de"
  };
  for (const Case& c : cases) {
    host.waits_ms.clear();
    menu.NewMenu(2);
    menu.AddMenuItem("abc", 0x70, 0x07, 1, 1);
    menu.AddMenuItem("de", 0x70, 0x07, 1, 2);
    Run(1, c.keys);
    std::vector<double> expected = {8, 8, 8};
    expected.insert(expected.end(), c.waits_ms.begin(), c.waits_ms.end());
    EXPECT_EQ(host.waits_ms, expected) << c.keys;
  }
}

TEST_F(MenuTest, KeysTypedBeforeOrLeftOverAreThrownAwayAndKeysTypedDuringTheBarWait) {
  FourItems();
  for (const PcKey& k : Keys("Down Down End")) MenuHost::Type(machine, k);  // before the menu
  // Typed while the bar builds up for the first time: handled once it stands.
  host.on_timed_wait = [](Machine& m, int wait) {
    if (wait == 1) {
      for (const PcKey& k : Keys("Down Enter x y Esc")) MenuHost::Type(m, k);
    }
  };
  EXPECT_EQ(Run(1, ""), 2);
  EXPECT_TRUE(machine.Keys().BufferEmpty()) << "what was left after Enter is gone";
  EXPECT_EQ(host.waits_ms.size(), 3u + 3u + 3u) << "\"one\" built up, taken down, \"two\" built up";
}

TEST_F(MenuTest, LongLabelsAreCutTo70AndAFullMenuTakesNoMoreItems) {
  const std::string long_label = std::string(70, 'L') + "TAILS";
  menu.NewMenu(2);
  menu.AddMenuItem(long_label, 0x70, 0x07, 1, 3);
  menu.AddMenuItem("exit", 0x70, 0x07, 1, 4);
  menu.AddMenuItem("extra", 0x70, 0x07, 1, 5);
  ASSERT_EQ(menu.MenuCount(), 2);
  EXPECT_EQ(menu.Items()[0].label, std::string(70, 'L'));
  EXPECT_EQ(Run(1, "Enter"), 1);
  EXPECT_EQ(CellText(machine.Screen(), 1, 3, 71), std::string(70, 'L') + "\xB1");
  EXPECT_EQ(CellText(machine.Screen(), 1, 5, 5), std::string(5, '\xB1')) << "the third item was never stored";
  EXPECT_EQ(host.waits_ms.size(), 70u);
}

TEST_F(MenuTest, AMenuWithRoomToSpareUsesOnlyTheItemsItHolds) {
  struct Case {
    std::uint8_t start;
    const char* keys;
    std::uint8_t chosen;
  } const cases[] = {
      {1, "Up Enter", 3},  // wraps to the last item that exists
      {3, "Down Enter", 1},
      {1, "End Enter", 3},
      {2, "Esc", 3},       // the exit item is the last one added
      {6, "Enter", 3},     // a start beyond the items stands on the last
      {0, "Enter", 1},
  };
  for (const Case& c : cases) {
    std::ranges::fill(machine.TextBuffer(), std::uint8_t{0xB1});
    const ScreenBytes blank = machine.Screen();
    menu.NewMenu(6);
    for (int i = 0; i < 3; ++i) menu.AddMenuItem(kLabels[i], 0x1F, 0x07, 10, static_cast<std::uint8_t>(5 + i));
    EXPECT_EQ(Run(c.start, c.keys), c.chosen) << c.keys;
    for (int row = 8; row <= 25; ++row) {
      EXPECT_EQ(CellText(machine.Screen(), 1, row, 80), CellText(blank, 1, row, 80)) << "row " << row;
    }
  }
}

TEST_F(MenuTest, AMenuWithoutItemsReturnsAtOnce) {
  menu.NewMenu(3);
  EXPECT_EQ(Run(1, ""), 0);
  EXPECT_TRUE(host.waits_ms.empty());
}

TEST_F(MenuTest, AnEmptyLabelShowsNoBar) {
  menu.NewMenu(2);
  menu.AddMenuItem("", 0x70, 0x07, 1, 1);
  menu.AddMenuItem("ok", 0x70, 0x07, 1, 2);
  EXPECT_EQ(Run(1, "Down Enter"), 2);
  EXPECT_EQ(host.waits_ms, (std::vector<double>{8, 8}));
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// Labels spaced out for the look are said as words; others as they are.
TEST(MenuWords, SpacedLettersAreSaidAsWords) {
  struct Case {
    const char* label;
    const char* said;
  };
  const Case cases[] = {
      {"e d i t o r i a l", "editorial"},
      {"f r o m  t h e  p a s t", "from the past"},
      {"a n s i   a r t", "ansi art"},
      {" e x i t ", "exit"},
      {"Reading SAUCE      ", "Reading SAUCE"},
      {" Stop ", "Stop"},
      {"A B", "AB"},
      {"x", "x"},
      {"   ", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Menu::SpokenLabel(c.label), c.said) << c.label;
}

}  // namespace
}  // namespace vesk
