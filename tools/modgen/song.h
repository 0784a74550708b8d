// A song as the generator builds it: the synthesised instruments and the rows of
// its four channels in play order, a multiple of 64 rows. The ProTracker writer
// cuts the rows into patterns; the score parser fills them.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace vesk::modgen {

inline constexpr int kChannels = 4;
inline constexpr int kPatternRows = 64;
inline constexpr int kSampleSlots = 31;
inline constexpr int kNoteCount = 36;
inline constexpr std::size_t kTitleWidth = 20;
inline constexpr std::size_t kSampleNameWidth = 22;  // C-1 to B-3, ProTracker's three octaves

enum class Wave { Square, Saw, Triangle, Noise, Kick, Snare, Hat };

// The pitched waves; the others (noise and the drums) sound as synthesised at C-3.
constexpr bool IsMelodic(Wave wave) { return wave == Wave::Square || wave == Wave::Saw || wave == Wave::Triangle; }

// How a sample is synthesised. Melodic waves are one band-limited cycle of
// `cycle` samples; at ProTracker's C-2 they sound at 8287 Hz / cycle.
struct Instrument {
  std::string name;
  Wave wave = Wave::Square;
  int cycle = 32;           // samples per cycle, a power of two from 16 to 256
  double duty = 0.5;        // pulse width of the square
  int harmonics = 12;       // partials of the band-limited waves
  double attack_s = 0.0;    // times as played at C-2 (drums: at C-3)
  double decay_s = 0.0;
  double sustain = 1.0;     // level after the decay; 0 makes a one-shot sample
  int chorus = 0;           // loop of N cycles beating against N+1: a slow detune
  int volume = 64;
  char drum_key = 0;        // the letter that plays it in a drum line
};

struct Cell {
  int note = -1;  // 0..35 from C-1, or -1
  int sample = 0;  // 1..31, 0 none
  int effect = 0;
  int param = 0;
  bool Empty() const { return note < 0 && sample == 0 && effect == 0 && param == 0; }
};

using Row = std::array<Cell, kChannels>;

struct Song {
  std::string title;
  int speed = 6;    // ticks a row
  int tempo = 125;  // ProTracker BPM: a tick lasts 2.5 / tempo seconds
  std::vector<Instrument> instruments;  // sample k is instruments[k - 1]
  // Names of the empty slots after the instruments: where a musician signs
  // the module, credits and greets, as trackers show them.
  std::vector<std::string> texts;
  std::vector<Row> rows;
};

}  // namespace vesk::modgen
