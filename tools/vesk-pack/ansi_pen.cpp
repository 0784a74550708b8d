#include "tools/vesk-pack/ansi_pen.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <span>

#include "platform/ansi_art.h"
#include "platform/types.h"
#include "platform/vga_dac.h"

namespace vesk::pack {
namespace {

// SGR 38, 48 and 58 take a colour in the fields after them: kind 5 and an index
// of xterm's 256 colours, or kind 2 and red, green, blue (ITU T.416; in the
// colon form a colour space id may stand before red).
constexpr int kForegroundColour = 38, kBackgroundColour = 48, kUnderlineColour = 58;
constexpr int kIndexed = 5, kDirect = 2;

// xterm's colours above the 16: a 6 x 6 x 6 cube on these levels, then 24 greys.
constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};
constexpr int kFirstCube = 16, kFirstGrey = 232;

int NearestToIndexed(int index, int count) {
  if (index >= kFirstGrey) {
    const int grey = 8 + 10 * (index - kFirstGrey);
    return NearestTextColour(grey, grey, grey, count);
  }
  const int i = index - kFirstCube;
  return NearestTextColour(kCubeLevels[i / 36], kCubeLevels[i / 6 % 6], kCubeLevels[i % 6], count);
}

// The text colour that an extended colour's fields ({5, N}, {2, R, G, B} or
// {2, id, R, G, B}) come nearest to among the first `count`; none when the
// fields are too few or the index is past 255. Indexes 0 to 15 are the 16
// colours as SGR 30-37 and 90-97 name them, not xterm's shades of them.
std::optional<int> ExtendedColour(std::span<const int> fields, int count) {
  if (fields.size() >= 2 && fields[0] == kIndexed) {
    const int index = fields[1];
    if (index > 255) return std::nullopt;
    if (index < kFirstCube) return (index & 8) | VgaColour(index);
    return NearestToIndexed(index, count);
  }
  if (fields.size() >= 4 && fields[0] == kDirect) {
    const auto rgb = fields.subspan(fields.size() >= 5 ? 2 : 1, 3);
    return NearestTextColour(std::min(rgb[0], 255), std::min(rgb[1], 255), std::min(rgb[2], 255), count);
  }
  return std::nullopt;
}

// A foreground of all 16; a background of the 8 a blinking picture has, or the 16
// of an iCE one. The underline's colour has no cell to show in and is passed over.
void SetExtendedColour(Pen& pen, int target, std::span<const int> fields, bool ice) {
  if (target == kUnderlineColour) return;
  const auto colour = ExtendedColour(fields, target == kForegroundColour || ice ? 16 : 8);
  if (!colour) return;
  if (target == kForegroundColour) {
    pen.foreground = static_cast<std::uint8_t>(*colour), pen.foreground_of_16 = true;
  } else {
    pen.background = static_cast<std::uint8_t>(*colour & 7), pen.bright_background = *colour >= 8;
  }
}

// How many parameters after SGR 38;, 48; or 58; belong to it in the semicolon
// form: the kind and its fields. An unknown kind leaves no telling where its
// fields end, so it takes the rest of the sequence.
std::size_t FieldsOfKind(int kind) {
  if (kind == kIndexed) return 2;
  if (kind == kDirect) return 4;
  return std::numeric_limits<std::size_t>::max();
}

void SetPlain(Pen& pen, int p) {
  if (p == 0) pen = Pen{};
  else if (p == 1) pen.bold = true;
  else if (p == 2 || p == 22) pen.bold = false;
  else if (p == 5 || p == 6) pen.blink = true;
  else if (p == 25) pen.blink = false;
  else if (p == 7) pen.reverse = true;
  else if (p == 27) pen.reverse = false;
  else if (p >= 30 && p <= 37) pen.foreground = VgaColour(p - 30), pen.foreground_of_16 = false;
  else if (p == 39) pen.foreground = 7, pen.foreground_of_16 = false;
  else if (p >= 40 && p <= 47) pen.background = VgaColour(p - 40), pen.bright_background = false;
  else if (p == 49) pen.background = 0, pen.bright_background = false;
  else if (p >= 90 && p <= 97) pen.foreground = VgaColour(p - 90), pen.bold = true, pen.foreground_of_16 = false;
  else if (p >= 100 && p <= 107) pen.background = VgaColour(p - 100), pen.bright_background = true;
}

}  // namespace

int NearestTextColour(int red, int green, int blue, int count) {
  int best = 0;
  long best_distance = -1;
  for (int colour = 0; colour < count; ++colour) {
    const Rgb666 c = Mode3Palette()[kTextColourToDac[colour]];
    const long dr = red - SixToEight(c.r), dg = green - SixToEight(c.g), db = blue - SixToEight(c.b);
    const long distance = dr * dr + dg * dg + db * db;
    if (best_distance < 0 || distance < best_distance) best = colour, best_distance = distance;
  }
  return best;
}

std::uint8_t Pen::Attribute(bool ice) const {
  std::uint8_t fg = foreground_of_16 ? foreground : static_cast<std::uint8_t>(foreground | (bold ? 8 : 0));
  std::uint8_t bg = background;
  if (reverse) {
    std::swap(fg, bg);
    bg &= 7;
  }
  const bool bit7 = blink || (ice && bright_background);
  return static_cast<std::uint8_t>((bit7 ? 0x80 : 0) | bg << 4 | fg);
}

void SelectGraphicRendition(Pen& pen, const CsiParameters& params, bool ice) {
  if (params.empty()) pen = Pen{};
  for (std::size_t i = 0; i < params.size(); ++i) {
    const int p = params[i][0];
    if (p != kForegroundColour && p != kBackgroundColour && p != kUnderlineColour) {
      SetPlain(pen, p);
    } else if (params[i].size() > 1) {  // the colon form: the fields are its own
      SetExtendedColour(pen, p, std::span(params[i]).subspan(1), ice);
    } else {  // the semicolon form: the fields are the parameters that follow
      std::vector<int> fields;
      const std::size_t wanted = i + 1 < params.size() ? FieldsOfKind(params[i + 1][0]) : 0;
      for (; fields.size() < wanted && i + 1 < params.size(); ++i) fields.push_back(params[i + 1][0]);
      SetExtendedColour(pen, p, fields, ice);
    }
  }
}

}  // namespace vesk::pack
