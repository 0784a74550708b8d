#include "ui/sections/main_menu.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace vesk {
namespace {

struct MainMenuEntry {
  std::string_view label;
  std::uint8_t highlight_attr;
  std::uint8_t row;
};
// One blank between letters, two between words (three in "a n s i   a r t").
constexpr std::array<MainMenuEntry, MainMenu::kItemCount> kMainMenuItems = {{
    {"e d i t o r i a l", 12, 9},
    {"a r t i c l e s", 12, 10},
    {"f e a t u r e", 12, 11},
    {"a n s i   a r t", 12, 12},
    {"t u t o r s", 12, 13},
    {"f r o m  t h e  p a s t", 12, 14},
    {"a b o u t", 12, 15},
    {"f o n t s", 12, 16},
    {"m u s i c", 12, 17},
    {"e x i t", 64, 19},
}};
constexpr std::uint8_t kMainMenuNormalAttr = 8;
constexpr std::uint8_t kMainMenuColumn = 5;
// Every section goes back through a transition chosen at random.
constexpr std::uint8_t kReturnEffect = 36;

}  // namespace

void MainMenu::DrawScreen(BuiltinScreen screen) {
  text_.ClearScreen();
  std::ranges::copy(ScreenImage(screen), machine_.TextBuffer().begin());
}

void MainMenu::Run() {
  last_item_ = 1;
  for (;;) {
    DrawScreen(BuiltinScreen::MainMenu);
    menu_.NewMenu(kItemCount);
    for (const MainMenuEntry& item : kMainMenuItems) {
      menu_.AddMenuItem(item.label, item.highlight_attr, kMainMenuNormalAttr, kMainMenuColumn, item.row);
    }
    last_item_ = menu_.RunMenu(last_item_);
    menu_.FreeMenu();
    std::ranges::copy(machine_.Screen(), saved_screen_.begin());
    if (last_item_ == kItemCount) return;
    RunItem(last_item_);
  }
}

void MainMenu::RunItem(std::uint8_t item) {
  switch (item) {
    case 1: EditorialSection(); break;
    case 2: ArticlesSection(); break;
    case 3: FeatureSection(); break;
    case 4: AnsiArtSection(); break;
    case 5: TutorsSection(); break;
    case 6: FromThePastSection(); break;
    case 7: AboutSection(); break;
    case 8: fonts_.FontsMenu(saved_screen_); break;
    case 9: music_.MusicMenu(saved_screen_); break;
    default: break;
  }
}

void MainMenu::ReturnToMainMenu() { transitions_.PlayTransition(saved_screen_, kReturnEffect); }

}  // namespace vesk
