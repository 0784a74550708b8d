/*
 * Maps each built-in screen to a view of its compiled-in bytes; nothing is copied.
 */
#include "assets/screens.h"

namespace vesk {

std::span<const std::uint8_t> ScreenImage(BuiltinScreen screen) {
  using namespace screen_data;
  // Entries stand in BuiltinScreen's order, since its value is the index: change both together.
  static constexpr std::array<std::span<const std::uint8_t>, kBuiltinScreenCount> kTable = {
      kIntroScreen,          kMainMenuScreen,     kEditorialHeaderScreen, kFeatureHeaderScreen,
      kAboutHeaderScreen,    kArticleHeaderScreen, kArticlesListScreen,   kTutorsListScreen,
      kAnsiListScreen,       kFontsMenuScreen,    kMusicMenuScreen,
  };
  return kTable[static_cast<int>(screen)];
}

}  // namespace vesk
