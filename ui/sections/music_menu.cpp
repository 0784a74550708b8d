/*
 * Runs the music menu in rounds: each redraws the screen, lets the reader choose, and starts a
 * track or stops the music. The exit item ends the rounds and plays the transition to the caller's
 * saved screen. last_choice_ carries the bar's place from one round to the next.
 */
#include "ui/sections/music_menu.h"

#include <algorithm>

#include "assets/screens.h"

namespace vesk {
namespace {

struct ItemPlace {
  std::string_view label;
  std::uint8_t highlight_attr, column, row;
};
constexpr std::uint8_t kTrackHighlight = 11;  // light cyan on black
constexpr std::uint8_t kExitHighlight = 14;   // yellow on black
constexpr std::uint8_t kNormalAttr = 3;       // cyan on black
constexpr std::array<ItemPlace, 7> kItems{{
    {kTracks[0].label, kTrackHighlight, 17, 12},
    {kTracks[1].label, kTrackHighlight, 17, 13},
    {kTracks[2].label, kTrackHighlight, 17, 14},
    {kTracks[3].label, kTrackHighlight, 17, 15},
    {kTracks[4].label, kTrackHighlight, 17, 16},
    {" Stop ", kTrackHighlight, 17, 20},
    {" e x i t ", kExitHighlight, 37, 22},
}};
// RunMenu answers Esc with the last item's number, so the exit item has to stay last.
static_assert(kItems.size() == MusicSection::kExitItem);

}  // namespace

void MusicSection::DrawScreen() {
  text_.ClearScreen();
  std::ranges::copy(ScreenImage(BuiltinScreen::MusicMenu), machine_.TextBuffer().begin());
}

std::uint8_t MusicSection::ChooseItem() {
  menu_.NewMenu(static_cast<std::uint8_t>(kItems.size()), "music");
  for (const ItemPlace& item : kItems) {
    menu_.AddMenuItem(item.label, item.highlight_attr, kNormalAttr, item.column, item.row);
  }
  last_choice_ = menu_.RunMenu(last_choice_);
  menu_.FreeMenu();
  return last_choice_;
}

void MusicSection::MusicMenu(const ScreenBytes& saved_screen) {
  last_choice_ = 1;
  for (;;) {
    DrawScreen();
    const std::uint8_t chosen = ChooseItem();
    if (chosen == kExitItem) break;
    if (chosen == kStopItem) music_.StopMusic();
    // Items 1 to 5 are kTracks[0] to kTracks[4]; item 6 falls outside the range and starts
    // nothing.
    if (chosen >= 1 && chosen <= kTracks.size()) music_.PlayTrack(kTracks[chosen - 1].file);
  }
  transitions_.PlayTransition(saved_screen, kReturnEffect);
}

}  // namespace vesk
