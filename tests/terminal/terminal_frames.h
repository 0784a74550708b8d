// The program's animations as the terminal frontend presents them, frame by
// frame, for the encoder's byte counts in the tests and the benchmark: a fade, a
// full 80-step transition, an article scrolled row by row.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "frontends/render/terminal_picture.h"

namespace vesk::testing {

// The first picture is what the terminal shows before the animation starts.
using FrameSequence = std::vector<TermPicture>;

FrameSequence FadeInFrames(ColourMode mode);                         // the intro rising from black
FrameSequence TransitionFrames(ColourMode mode, std::uint8_t effect);  // the intro giving way to the main menu
FrameSequence ArticleScrollFrames(ColourMode mode);                  // a page of text, one row down at a time

// The least any diff could write from `from` to `to`: the glyph of every cell
// that looks different, and the colour changes along those cells in reading
// order, with cursor moves free.
std::size_t LeastDiffBytes(const TermPicture& from, const TermPicture& to, ColourMode mode);

}  // namespace vesk::testing
