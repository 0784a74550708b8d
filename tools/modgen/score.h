// The score format of our modules, one statement a line (a word that begins with
// '#' starts a comment):
//
//   title NAME                        the module's title (20 characters at most,
//                                     a longer one is refused)
//   speed N / tempo N                 ticks a row, ProTracker BPM
//   sample NAME WAVE key=value...     an instrument: WAVE is square, saw, triangle,
//                                     noise, kick, snare or hat; keys cycle, duty,
//                                     harmonics, attack, decay, sustain, chorus,
//                                     volume, key (its letter in drum lines);
//                                     NAME is the sample's name, 22 at most
//   text WORDS                        the name of the next empty slot after the
//                                     samples (22 characters at most), where the
//                                     musician signs, credits and greets
//   phrase NAME : TOKENS              a named run of tokens, used as @NAME
//   pattern NAME                      a 64-row pattern, then up to four lines:
//   chN OPTIONS : TOKENS              channel N (1-4): inst=NAME step=ROWS vol=0-64
//                                     tr=SEMITONES vib=XY porta=XX, slide=X0|0Y (a
//                                     volume slide up or down while a note is held),
//                                     retrig=X (each note again every X ticks),
//                                     offset=XX (each note from byte 256 * XX), and
//                                     the flags arp (tokens are chords) and drums
//                                     (letters)
//   break ROWS                        the pattern ends after ROWS rows (a pattern break)
//   chN echo=SOURCE,DELAY,VOLUME      channel N repeats channel SOURCE, DELAY rows late
//   order NAMES                       the patterns in play order
//
// Tokens last `step` rows each: a note (C4, F#3, Bb2; ~ in front glides to it), a
// chord in arp lines (A3m: m minor, s sus4, 5 power, 7, m7, M7, o octave; none
// major), a drum letter, '.' to hold, '-' to cut. [TOKENS]N repeats a group N
// times. A channel's tokens repeat until they fill the 64 rows; a channel a
// pattern leaves out is cut at its first row.
#pragma once

#include <string>
#include <string_view>

#include "tools/modgen/song.h"

namespace vesk::modgen {

// Returns false with `error` naming the line and what is wrong.
bool ParseScore(std::string_view text, Song& song, std::string& error);

}  // namespace vesk::modgen
