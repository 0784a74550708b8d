// What a terminal can do, as its terminfo entry says (read by terminfo.h), or its
// name where it has none: how many colours it takes and whether it can place the
// cursor at all. From that, and COLORTERM, the colour form the frontend speaks.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "frontends/render/terminal_picture.h"

namespace vesk {

// The few capabilities of a terminfo entry that matter here.
struct TerminfoFacts {
  bool direct_colour = false;  // the Tc or RGB extension: 24-bit SGR colours
  int colours = 0;             // colors#: 8, 16, 256; 0 when the entry has none
  bool addresses_cursor = true;  // cup: the cursor can be put anywhere
  friend bool operator==(const TerminfoFacts&, const TerminfoFacts&) = default;
};

// The richest colour form that COLORTERM, the terminfo entry or the terminal's
// name says the terminal takes; the 16 colours every terminal has otherwise.
ColourMode ColourModeFor(std::string_view colorterm, std::string_view term,
                         const std::optional<TerminfoFacts>& terminfo);

// False for a terminal that cannot place the cursor (dumb, or an entry without
// cup): the magazine's screen cannot be drawn there.
bool CanShowScreen(std::string_view term, const std::optional<TerminfoFacts>& terminfo);

// --pixels: the picture as images where the terminal says it takes them (auto:
// kitty's graphics protocol where the terminal answers its query, else sixel
// where the device attributes list it), as kitty's or sixel whatever it says,
// or never.
enum class PixelChoice { Auto, Kitty, Sixel, Off };

// How the terminal frontend shows the picture.
enum class PictureForm { Text, Kitty, Sixel };

// Whether the terminal keeps a stack of titles to give its own back from: xterm
// and the terminals that take its name (kitty's xterm-kitty), foot, tmux.
bool KeepsTitleStack(std::string_view term, bool under_tmux);

// tmux passes no images on (its passthrough is not used), so under it the text
// is shown.
PictureForm PictureFormFor(PixelChoice choice, bool kitty_answered, bool sixel_listed, bool under_tmux);

}  // namespace vesk
