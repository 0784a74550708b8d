// The music section: five tracks and " Stop " under a lightbar, " e x i t " back to
// the main menu by transition effect 2. State: the last chosen item, 1 at every
// entry and replaced by every choice; the music itself goes on as chosen.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "music/music.h"
#include "screen/text_layer.h"
#include "screen/transitions.h"
#include "ui/menu.h"

namespace vesk {

struct Track {
  std::string_view label;
  std::string_view file;
};
inline constexpr std::array<Track, 5> kTracks{{
    {" adsr ", "adsr.mod"},
    {" adsr part b ", "adsr2.mod"},
    {" free runner ", "free.mod"},
    {" shades of noise ", "shades.mod"},
    {" armanis dream ", "armani.mod"},
}};

class MusicSection {
 public:
  MusicSection(Machine& machine, TextLayer& text, Menu& menu, Transitions& transitions, Music& music)
      : machine_(machine), text_(text), menu_(menu), transitions_(transitions), music_(music) {}

  // Runs the section until " e x i t " or Esc, then brings back `saved_screen`.
  void MusicMenu(const ScreenBytes& saved_screen);

  static constexpr std::uint8_t kStopItem = 6;
  static constexpr std::uint8_t kExitItem = 7;
  static constexpr std::uint8_t kReturnEffect = 2;

 private:
  void DrawScreen();
  std::uint8_t ChooseItem();

  Machine& machine_;
  TextLayer& text_;
  Menu& menu_;
  Transitions& transitions_;
  Music& music_;
  std::uint8_t last_choice_ = 1;
};

}  // namespace vesk
