// A key script that tours the whole magazine from the main menu: every section,
// an article of each list, a picture scrolled and saved as ANSI, an article saved
// as text, a font chosen, a track chosen and stopped, then Esc to the end. On an
// issue with fewer articles the same keys simply do less.
#pragma once

namespace vesk::testing {

inline constexpr const char* kTourKeys =
    // editorial: scroll, save as tour.txt
    "Enter PgDn Down Up PgUp \"e\" C-y \"tour.txt\" Enter Esc "
    // articles: the first and the second article
    "Down Enter Enter PgDn Esc Down Enter End Esc Esc "
    // feature
    "Down Enter PgDn Esc "
    // ansi art: the first picture, held scrolling, saved as tour.ans
    "Down Enter Enter hold:Down:30 hold:PgDn:2 hold:Up:3 hold:E:1 C-y \"tour.ans\" Enter hold:Esc:1 Esc "
    // tutors: the second tutor
    "Down Enter Down Enter PgDn Esc Esc "
    // from the past, about
    "Down Enter Esc Down Enter Esc "
    // fonts: font 2, then the VGA's own set, then leave
    "Down Enter Down Enter End Up Enter Esc "
    // music: the second track, then Stop, then leave
    "Down Enter Down Enter Down Down Down Down Enter Esc "
    // the end
    "Esc";

}  // namespace vesk::testing
