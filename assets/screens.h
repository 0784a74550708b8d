// The table of the eleven built-in screens: ScreenImages compiled into the program
// from the .screen sources beside this file, never changed. The intro is 80x25;
// the others are 80x24 and are copied over rows 1 to 24.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace vesk {

enum class BuiltinScreen {
  Intro,
  MainMenu,
  EditorialHeader,
  FeatureHeader,
  AboutHeader,
  ArticleHeader,
  ArticlesList,
  TutorsList,
  AnsiList,
  FontsMenu,
  MusicMenu,
};
inline constexpr int kBuiltinScreenCount = 11;

// The image's bytes: 160 a row, 4000 for the intro and 3840 for the others.
std::span<const std::uint8_t> ScreenImage(BuiltinScreen screen);

namespace screen_data {
extern const std::array<std::uint8_t, 4000> kIntroScreen;
extern const std::array<std::uint8_t, 3840> kMainMenuScreen, kEditorialHeaderScreen, kFeatureHeaderScreen,
    kAboutHeaderScreen, kArticleHeaderScreen, kArticlesListScreen, kTutorsListScreen, kAnsiListScreen,
    kFontsMenuScreen, kMusicMenuScreen;
}  // namespace screen_data

}  // namespace vesk
