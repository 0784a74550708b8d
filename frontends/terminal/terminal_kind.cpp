/*
 * Settles what the frontend may send a terminal from its name, COLORTERM, its terminfo facts and
 * its answers to queries. For colours, COLORTERM decides first; failing that, the richer of what
 * the name and the terminfo entry say is taken. For pictures, tmux overrides the choice, and the
 * answers count only under Auto. Nothing is kept between calls, so their order does not matter.
 */
#include "frontends/terminal/terminal_kind.h"

#include <algorithm>
#include <array>

namespace vesk {
namespace {

// Terminals whose name says more than their terminfo entry (or than a machine
// without the entry knows): every xterm since 1999 takes 256 colours though its
// entry says 8; kitty, foot and the others take 24 bits.
struct KnownName {
  std::string_view term;
  ColourMode colours;
};
constexpr std::array<KnownName, 7> kKnownNames = {{
    {"xterm", ColourMode::Palette256},
    {"xterm-kitty", ColourMode::TrueColour},
    {"foot", ColourMode::TrueColour},
    {"foot-extra", ColourMode::TrueColour},
    {"alacritty", ColourMode::TrueColour},
    {"wezterm", ColourMode::TrueColour},
    {"xterm-direct", ColourMode::TrueColour},
}};

ColourMode FromName(std::string_view term) {
  for (const KnownName& known : kKnownNames) {
    if (known.term == term) return known.colours;
  }
  // The table matches whole names, so any other name goes by this substring: xterm-256color gets
  // Palette256, xterm-16color Palette16.
  return term.find("256") != std::string_view::npos ? ColourMode::Palette256 : ColourMode::Palette16;
}

ColourMode FromTerminfo(const TerminfoFacts& facts) {
  if (facts.direct_colour) return ColourMode::TrueColour;
  return facts.colours >= 256 ? ColourMode::Palette256 : ColourMode::Palette16;
}

// The enum runs from the richest form to the poorest.
ColourMode Richer(ColourMode a, ColourMode b) { return std::min(a, b); }

}  // namespace

ColourMode ColourModeFor(std::string_view colorterm, std::string_view term,
                         const std::optional<TerminfoFacts>& terminfo) {
  if (colorterm == "truecolor" || colorterm == "24bit") return ColourMode::TrueColour;
  const ColourMode by_name = FromName(term);
  // For xterm with an entry of 8 colours, the name gives Palette256 and the entry Palette16, so
  // Palette256 wins.
  return terminfo ? Richer(by_name, FromTerminfo(*terminfo)) : by_name;
}

bool CanShowScreen(std::string_view term, const std::optional<TerminfoFacts>& terminfo) {
  if (term == "dumb") return false;
  // A missing entry does not refuse the terminal; an entry without cup does.
  return !terminfo || terminfo->addresses_cursor;
}

bool KeepsTitleStack(std::string_view term, bool under_tmux) {
  constexpr std::string_view kStacking[] = {"xterm", "foot", "tmux"};
  for (const std::string_view name : kStacking) {
    // Matching by prefix lets variants such as tmux-256color and foot-extra count too.
    if (term.starts_with(name)) return true;
  }
  return under_tmux;
}

PictureForm PictureFormFor(PixelChoice choice, bool kitty_answered, bool sixel_listed, bool under_tmux) {
  if (under_tmux) return PictureForm::Text;
  switch (choice) {
    case PixelChoice::Auto:
      if (kitty_answered) return PictureForm::Kitty;
      return sixel_listed ? PictureForm::Sixel : PictureForm::Text;
    case PixelChoice::Kitty: return PictureForm::Kitty;
    case PixelChoice::Sixel: return PictureForm::Sixel;
    case PixelChoice::Off: return PictureForm::Text;
  }
  return PictureForm::Text;
}

}  // namespace vesk
