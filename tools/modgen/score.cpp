/*
 * Reads a score line by line and turns it into the rows of a Song. Line stores what each statement
 * says: samples go straight into the song, phrases stay as words, and channel lines are expanded
 * into steps kept under their pattern's name. Finish then lays the patterns out in play order,
 * renders the steps into cells, fills the echo channels and last places the breaks. Channel and
 * order lines look names up at once, so the samples, phrases and patterns they use have to be
 * declared above them. Errors come back as false with the text in `error`.
 */
#include "tools/modgen/score.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/whole_number.h"

namespace vesk::modgen {
namespace {

using Words = std::vector<std::string>;

struct WaveName {
  std::string_view name;
  Wave wave;
};
constexpr std::array<WaveName, 7> kWaves = {{{"square", Wave::Square}, {"saw", Wave::Saw},
    {"triangle", Wave::Triangle}, {"noise", Wave::Noise}, {"kick", Wave::Kick}, {"snare", Wave::Snare},
    {"hat", Wave::Hat}}};

// Chord suffixes and the two offsets of the 0xy arpeggio that plays them.
struct ChordName {
  std::string_view suffix;
  int arpeggio;
};
// The high digit is the second note's distance in semitones and the low digit the third's: m is
// 0x37, a minor third and a fifth. The o chord, 0xC0, is the root with its octave.
constexpr std::array<ChordName, 8> kChords = {{{"", 0x47}, {"m", 0x37}, {"s", 0x57}, {"5", 0x7C},
    {"7", 0x4A}, {"m7", 0x3A}, {"M7", 0x4B}, {"o", 0xC0}}};

// Semitones above C, since an octave number changes at C: A4 is 9 above C4, not below it.
constexpr std::array<int, 7> kPitchClasses = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G

constexpr int kEffectArpeggio = 0x0;
constexpr int kEffectPorta = 0x3;
constexpr int kEffectVibrato = 0x4;
constexpr int kEffectVolumeSlide = 0xA;
constexpr int kEffectSampleOffset = 0x9;
constexpr int kEffectVolume = 0xC;
constexpr int kEffectBreak = 0xD;
constexpr int kEffectExtended = 0xE;
constexpr int kRetrigger = 0x90;  // E9x: the note again every x ticks
constexpr int kDrumNote = 24;  // C-3, the rate the drums are synthesised at

struct Step {
  enum class Kind { Hold, Cut, Note, Drum } kind = Kind::Hold;
  int midi = 0;
  int arpeggio = 0;
  bool glide = false;
  int sample = 0;  // drums
};

// The settings and tokens of one ch line. A volume of -1 means no volume is written and the
// sample's own applies; a source of 0 in `echo` means the channel plays its own steps.
struct ChannelLine {
  int sample = 0;
  int step = 1;
  int volume = -1;
  int transpose = 0;
  int vibrato = 0;
  int slide = 0;    // Axy on the rows a note is held: x up, y down
  int retrig = 0;   // E9x on every note: a stutter every x ticks
  int offset = 0;   // 9xx on every note: the sample from byte 256 * xx
  int porta = 0x20;
  bool arp = false;
  bool drums = false;
  std::array<int, 3> echo = {0, 0, 0};  // source channel (1-4), delay, volume
  std::vector<Step> steps;
};

using Pattern = std::array<std::optional<ChannelLine>, kChannels>;

class Parser {
 public:
  explicit Parser(Song& song) : song_(song) {}

  bool Line(const std::string& line, std::string& error);
  bool Finish(std::string& error);

 private:
  bool Sample(const Words& w, std::string& error);
  bool Channel(const Words& w, std::string& error);
  bool Tokens(const Words& w, std::size_t from, const ChannelLine& ch, std::vector<Step>& out,
              std::string& error, int depth = 0);
  bool Token(const std::string& t, const ChannelLine& ch, Step& out, std::string& error);
  bool Order(const Words& w, std::size_t from, std::vector<std::string>& out, std::string& error);
  bool Render(const ChannelLine& ch, int channel, std::size_t first_row, std::string& error);
  bool Break(std::size_t row);
  int SampleNumber(const std::string& name) const;

  Song& song_;
  std::map<std::string, Words> phrases_;
  std::map<std::string, Pattern> patterns_;
  std::map<std::string, int> breaks_;  // patterns that end early: their last row
  std::string current_pattern_;
  std::vector<std::string> order_;
};

// What follows the statement's word, trimmed: a title or a text keeps its spaces.
std::string RestOfLine(const std::string& line, const std::string& word) {
  const std::size_t start = line.find_first_not_of(" \t", line.find(word) + word.size());
  if (start == std::string::npos) return {};
  return line.substr(start, line.find_last_not_of(" \t\r") + 1 - start);
}

Words Split(const std::string& line) {
  Words w;
  std::istringstream in(line);
  // A comment begins only at a word whose first character is #, so C#4 stays whole.
  for (std::string s; in >> s && s[0] != '#';) w.push_back(s);
  return w;
}

// "key=value" as its key and value; a bare word is a key with an empty value.
std::pair<std::string, std::string> Setting(const std::string& word) {
  const auto eq = word.find('=');
  return {word.substr(0, eq), eq == std::string::npos ? "" : word.substr(eq + 1)};
}

bool ToInt(std::string_view s, int& out) {
  const auto value = ParseWholeNumber<int>(s);
  if (value) out = *value;
  return value.has_value();
}

bool ToHex(std::string_view s, int& out) {
  const auto value = ParseWholeNumber<int>(s, 16);
  if (value) out = *value;
  return value && *value >= 0 && *value <= 0xFF;
}

bool ToDouble(const std::string& s, double& out) {
  std::istringstream in(s);
  return static_cast<bool>(in >> out) && in.peek() == EOF;
}

// The group "[ ... ]N" opening at w[i]: its words and N; i moves to its "]N".
bool Group(const Words& w, std::size_t& i, Words& inner, int& times, std::string& error) {
  int level = 1;
  std::size_t end = i + 1;
  // Nested groups raise and lower the level, so the loop ends one past the matching ]N. From [ a [
  // b ]2 ]3 the outer group yields the words a [ b ]2 and the count 3, the inner group staying for
  // the caller to expand.
  for (; end < w.size() && level > 0; ++end) level += w[end] == "[" ? 1 : w[end][0] == ']' ? -1 : 0;
  if (level != 0 || !ToInt(std::string_view(w[end - 1]).substr(1), times) || times < 1)
    return error = "a group needs a closing ]N", false;
  inner.assign(w.begin() + long(i) + 1, w.begin() + long(end) - 1);
  i = end - 1;
  return true;
}

// "C#4" -> MIDI 61; the rest of the token (a chord suffix) goes to `suffix`.
bool ParsePitch(std::string_view t, int& midi, std::string_view& suffix) {
  if (t.empty() || t[0] < 'A' || t[0] > 'G') return false;
  int pitch = kPitchClasses[t[0] - 'A'];
  std::size_t i = 1;
  // Flats may cross the octave: Cb4 is 12 * 5 - 1 = 59, the same as B3. The one octave digit ends
  // the pitch, so C47 is C4 with suffix 7.
  if (i < t.size() && (t[i] == '#' || t[i] == 'b')) pitch += t[i++] == '#' ? 1 : -1;
  if (i >= t.size() || t[i] < '0' || t[i] > '8') return false;
  midi = 12 * (t[i] - '0' + 1) + pitch;
  suffix = t.substr(i + 1);
  return true;
}

// The ProTracker note of a MIDI pitch: C-2 plays a 32-sample cycle at about
// middle C; noise and drums sound as synthesised at C-3, which C4 names.
int ModNote(int midi, const Instrument& in) {
  if (!IsMelodic(in.wave)) return midi - 36;
  // A cycle twice as long sounds an octave lower at the same rate, so the note goes up by 12: C4
  // (60) is note 12 with a 32-sample cycle and 24 with 64. A cycle given in the score is a power
  // of two, so the logarithm is whole.
  return midi - 48 + 12 * static_cast<int>(std::lround(std::log2(in.cycle / 32.0)));
}

// Numbers start at 1, as in a module's cells, where 0 means no sample; a repeated name finds its
// first sample.
int Parser::SampleNumber(const std::string& name) const {
  for (std::size_t i = 0; i < song_.instruments.size(); ++i)
    if (song_.instruments[i].name == name) return int(i) + 1;
  return 0;
}

bool Parser::Sample(const Words& w, std::string& error) {
  if (w.size() < 3) return error = "sample needs a name and a wave", false;
  if (song_.instruments.size() + song_.texts.size() == kSampleSlots) return error = "more than 31 samples", false;
  // WriteMod gives the instruments the first slots and the texts those behind them, so a later
  // sample would shift texts already placed.
  if (!song_.texts.empty()) return error = "a sample after a text: texts fill the slots after the samples", false;
  if (w[1].size() > kSampleNameWidth) return error = "the sample name " + w[1] + " is longer than 22 characters", false;
  Instrument in;
  in.name = w[1];
  const auto wave = std::find_if(kWaves.begin(), kWaves.end(), [&](const WaveName& n) { return n.name == w[2]; });
  if (wave == kWaves.end()) return error = "unknown wave " + w[2], false;
  in.wave = wave->wave;
  for (std::size_t i = 3; i < w.size(); ++i) {
    const auto [key, value] = Setting(w[i]);
    bool ok = false;
    if (key == "cycle") ok = ToInt(value, in.cycle) && in.cycle >= 16 && in.cycle <= 256 && (in.cycle & (in.cycle - 1)) == 0;
    else if (key == "harmonics") ok = ToInt(value, in.harmonics) && in.harmonics >= 1;
    else if (key == "chorus") ok = ToInt(value, in.chorus) && in.chorus >= 0;
    else if (key == "volume") ok = ToInt(value, in.volume) && in.volume >= 0 && in.volume <= 64;
    else if (key == "duty") ok = ToDouble(value, in.duty) && in.duty > 0 && in.duty < 1;
    else if (key == "attack") ok = ToDouble(value, in.attack_s) && in.attack_s >= 0;
    else if (key == "decay") ok = ToDouble(value, in.decay_s) && in.decay_s >= 0;
    else if (key == "sustain") ok = ToDouble(value, in.sustain) && in.sustain >= 0 && in.sustain <= 1;
    else if (key == "key") ok = value.size() == 1 && (in.drum_key = value[0]) != 0;
    if (!ok) return error = "bad sample setting " + w[i], false;
  }
  song_.instruments.push_back(in);
  return true;
}

bool Parser::Token(const std::string& t, const ChannelLine& ch, Step& out, std::string& error) {
  if (t == ".") return out.kind = Step::Kind::Hold, true;
  if (t == "-") return out.kind = Step::Kind::Cut, true;
  if (ch.drums) {
    for (std::size_t i = 0; i < song_.instruments.size(); ++i)
      if (t.size() == 1 && song_.instruments[i].drum_key == t[0]) {
        out = {Step::Kind::Drum, 0, 0, false, int(i) + 1};
        return true;
      }
    return error = "no drum plays " + t, false;
  }
  out.kind = Step::Kind::Note;
  out.glide = t[0] == '~';
  std::string_view suffix;
  if (!ParsePitch(std::string_view(t).substr(out.glide ? 1 : 0), out.midi, suffix))
    return error = "bad note " + t, false;
  // Transposed here without a range check: whether the note fits depends on the sample's cycle,
  // and Render tests it.
  out.midi += ch.transpose;
  if (!ch.arp) return suffix.empty() || (error = "a chord outside an arp line: " + t, false);
  const auto chord = std::find_if(kChords.begin(), kChords.end(), [&](const ChordName& c) { return c.suffix == suffix; });
  if (chord == kChords.end()) return error = "unknown chord " + t, false;
  out.arpeggio = chord->arpeggio;
  return true;
}

bool Parser::Tokens(const Words& w, std::size_t from, const ChannelLine& ch, std::vector<Step>& out,
                    std::string& error, int depth) {
  // Phrases and groups count alike. The limit also ends a phrase that names itself, which would
  // recurse for ever.
  if (depth > 8) return error = "phrases nest too deep", false;
  for (std::size_t i = from; i < w.size(); ++i) {
    const std::string& t = w[i];
    if (t[0] == '@') {
      const auto p = phrases_.find(t.substr(1));
      if (p == phrases_.end()) return error = "unknown phrase " + t, false;
      if (!Tokens(p->second, 0, ch, out, error, depth + 1)) return false;
    } else if (t == "[") {
      Words inner;
      int times = 0;
      if (!Group(w, i, inner, times, error)) return false;
      for (int k = 0; k < times; ++k)
        if (!Tokens(inner, 0, ch, out, error, depth + 1)) return false;
    } else {
      Step s;
      if (!Token(t, ch, s, error)) return false;
      out.push_back(s);
    }
  }
  return true;
}

bool Parser::Channel(const Words& w, std::string& error) {
  int n = 0;
  if (current_pattern_.empty()) return error = "a channel line outside a pattern", false;
  if (w[0].size() != 3 || !ToInt(w[0].substr(2), n) || n < 1 || n > kChannels) return error = "bad channel " + w[0], false;
  ChannelLine ch;
  std::size_t i = 1;
  for (; i < w.size() && w[i] != ":"; ++i) {
    const auto [key, value] = Setting(w[i]);
    bool ok = true;
    // The inst name has to be a sample already declared. A slide goes one way: 04 and 40 pass,
    // while 24 is refused, as it would ask for up and down together.
    if (key == "arp") ch.arp = true;
    else if (key == "drums") ch.drums = true;
    else if (key == "inst") ok = (ch.sample = SampleNumber(value)) > 0;
    else if (key == "step") ok = ToInt(value, ch.step) && ch.step >= 1 && ch.step <= kPatternRows;
    else if (key == "vol") ok = ToInt(value, ch.volume) && ch.volume >= 0 && ch.volume <= 64;
    else if (key == "tr") ok = ToInt(value, ch.transpose);
    else if (key == "vib") ok = ToHex(value, ch.vibrato);
    else if (key == "slide") ok = ToHex(value, ch.slide) && ch.slide > 0 && (ch.slide < 0x10 || ch.slide % 0x10 == 0);
    else if (key == "retrig") ok = ToHex(value, ch.retrig) && ch.retrig >= 1 && ch.retrig <= 0xF;
    else if (key == "offset") ok = ToHex(value, ch.offset) && ch.offset >= 1 && ch.offset <= 0xFF;
    else if (key == "porta") ok = ToHex(value, ch.porta);
    else if (key == "echo") {
      // Written source,delay,volume in decimal. The source must be another channel and the delay
      // at least one row, so that Finish copies from a row it has already filled.
      char comma1 = 0, comma2 = 0;
      std::istringstream in(value);
      ok = static_cast<bool>(in >> ch.echo[0] >> comma1 >> ch.echo[1] >> comma2 >> ch.echo[2]) && comma1 == ',' &&
           comma2 == ',' && ch.echo[0] >= 1 && ch.echo[0] <= kChannels && ch.echo[0] != n && ch.echo[1] >= 1 &&
           ch.echo[2] >= 0 && ch.echo[2] <= 64;
    } else ok = false;
    if (!ok) return error = "bad channel setting " + w[i], false;
  }
  // An echo channel takes its rows from its source, so tokens and sample are checked only for the
  // others.
  if (ch.echo[0] == 0) {
    if (!ch.drums && ch.sample == 0) return error = "the channel needs inst=", false;
    if (!Tokens(w, i + 1, ch, ch.steps, error)) return false;
    const std::size_t rows = ch.steps.size() * std::size_t(ch.step);
    // The steps are repeated to fill 64 rows: 8 tokens at step 4 make 32 rows and play twice,
    // while 12 make 48 and are refused. The check also keeps `steps` from being empty, which
    // Render relies on for its modulo.
    if (rows == 0 || rows > kPatternRows || kPatternRows % rows != 0)
      return error = "the channel's tokens fill " + std::to_string(rows) + " rows, not a divisor of 64", false;
  }
  // A second line for the same channel replaces the first.
  patterns_[current_pattern_][n - 1] = ch;
  return true;
}

bool Parser::Order(const Words& w, std::size_t from, std::vector<std::string>& out, std::string& error) {
  for (std::size_t i = from; i < w.size(); ++i) {
    if (w[i] == "[") {
      Words inner;
      int times = 0;
      if (!Group(w, i, inner, times, error)) return false;
      for (int k = 0; k < times; ++k)
        if (!Order(inner, 0, out, error)) return false;
    } else if (!patterns_.count(w[i])) {
      return error = "unknown pattern " + w[i], false;
    } else {
      out.push_back(w[i]);
    }
  }
  return true;
}

bool Parser::Line(const std::string& line, std::string& error) {
  const Words w = Split(line);
  if (w.empty()) return true;
  const std::string& what = w[0];
  if (what.rfind("ch", 0) == 0) return Channel(w, error);
  if (what == "break") {
    int rows = 0;
    if (current_pattern_.empty() || w.size() != 2 || !ToInt(w[1], rows) || rows < 1 || rows >= kPatternRows)
      return error = "bad break: it takes the rows played, 1 to 63, inside a pattern", false;
    // Kept by pattern name and read in Finish, so it applies wherever the pattern stands in the
    // order.
    breaks_[current_pattern_] = rows;
    return true;
  }
  // Anything but a channel or break line closes the open pattern, so a ch line after it needs a
  // new pattern statement.
  current_pattern_.clear();
  if (what == "title" && w.size() >= 2) {
    song_.title = RestOfLine(line, what);
    if (song_.title.size() > kTitleWidth) return error = "the title is longer than a module's 20 characters", false;
    return true;
  }
  if (what == "text") {
    if (song_.instruments.size() + song_.texts.size() == kSampleSlots) return error = "more than 31 samples", false;
    song_.texts.push_back(RestOfLine(line, what));
    if (song_.texts.back().size() > kSampleNameWidth) return error = "a text is longer than a sample name's 22 characters", false;
    return true;
  }
  // Both values are written as effect F, which reads a parameter under 32 as speed and the rest as
  // tempo; these ranges keep them apart.
  if (what == "speed" && w.size() == 2) return (ToInt(w[1], song_.speed) && song_.speed >= 1 && song_.speed < 32) || (error = "bad speed", false);
  if (what == "tempo" && w.size() == 2) return (ToInt(w[1], song_.tempo) && song_.tempo >= 32 && song_.tempo <= 255) || (error = "bad tempo", false);
  if (what == "sample") return Sample(w, error);
  if (what == "phrase" && w.size() >= 3 && w[2] == ":") {
    phrases_[w[1]] = Words(w.begin() + 3, w.end());
    return true;
  }
  if (what == "pattern" && w.size() == 2) {
    current_pattern_ = w[1];
    // Creates the pattern if it is new, so the order may name one with no channel lines; one that
    // exists is reopened with its channels kept.
    patterns_[w[1]];
    return true;
  }
  if (what == "order") return Order(w, 1, order_, error);
  return error = "unknown statement " + what, false;
}

// Writes one channel of one pattern into the song's rows from `first_row`.
bool Parser::Render(const ChannelLine& ch, int channel, std::size_t first_row, std::string& error) {
  // False at the start of each pattern, so rows before its first note get no arpeggio, vibrato or
  // slide for a note left from the pattern before.
  bool sounding = false;
  // On a drum line this is just some existing sample: its wave and name are not used, as kDrumNote
  // is within range. Otherwise the number counts from 1.
  const Instrument& in = song_.instruments[ch.drums ? 0 : ch.sample - 1];
  int arpeggio = 0;
  for (int row = 0; row < kPatternRows; ++row) {
    Cell& c = song_.rows[first_row + row][channel];
    // With step 4 and 8 tokens, row 37 is in token 37 / 4 = 9, which wraps to 1; 37 % 4 is 1, so
    // it holds that token rather than starting it.
    const std::size_t index = std::size_t(row / ch.step) % ch.steps.size();
    const Step& s = ch.steps[index];
    const bool starts = row % ch.step == 0 && s.kind != Step::Kind::Hold;
    if (!starts) {
      // A cell has room for one effect, so arp goes before vibrato and vibrato before slide. The
      // effect is repeated on each held row because it lasts one row.
      if (sounding && ch.arp) c = {-1, 0, kEffectArpeggio, arpeggio};
      else if (sounding && ch.vibrato) c = {-1, 0, kEffectVibrato, ch.vibrato};
      else if (sounding && ch.slide) c = {-1, 0, kEffectVolumeSlide, ch.slide};
      continue;
    }
    if (s.kind == Step::Kind::Cut) {
      c = {-1, 0, kEffectVolume, 0};
      sounding = false;
      continue;
    }
    sounding = true;
    c.note = s.kind == Step::Kind::Drum ? kDrumNote : ModNote(s.midi, in);
    if (c.note < 0 || c.note >= kNoteCount) return error = "a note lies outside the three octaves of " + in.name, false;
    if (s.glide) {
      // No sample number: the sounding sample goes on and slides towards the new note instead of
      // being struck again. Finish also tells a glide from a struck note by this 0.
      c = {c.note, 0, kEffectPorta, ch.porta};
      continue;
    }
    c.sample = s.kind == Step::Kind::Drum ? s.sample : ch.sample;
    arpeggio = s.arpeggio;
    if (ch.arp) c.param = arpeggio;
    else if (ch.retrig) c.effect = kEffectExtended, c.param = kRetrigger | ch.retrig;
    else if (ch.offset) c.effect = kEffectSampleOffset, c.param = ch.offset;
    else if (ch.volume >= 0) c.effect = kEffectVolume, c.param = ch.volume;
  }
  return true;
}

bool Parser::Finish(std::string& error) {
  if (order_.empty()) return error = "no order", false;
  if (song_.instruments.empty()) return error = "no samples", false;
  // Each position gets its own 64 rows, even for a repeated pattern, so echoes can differ by what
  // came before; WriteMod merges the equal ones.
  song_.rows.assign(order_.size() * kPatternRows, Row{});
  std::vector<std::array<int, 3>> echoes(song_.rows.size() * kChannels);
  for (std::size_t p = 0; p < order_.size(); ++p) {
    const Pattern& pattern = patterns_[order_[p]];
    const std::size_t first = p * kPatternRows;
    for (int channel = 0; channel < kChannels; ++channel) {
      const auto& ch = pattern[channel];
      if (!ch) {
        // An unused channel is silenced, or the last note of the pattern before would ring on.
        song_.rows[first][channel] = {-1, 0, kEffectVolume, 0};
      } else if (ch->echo[0] != 0) {
        for (int r = 0; r < kPatternRows; ++r) echoes[(first + r) * kChannels + channel] = ch->echo;
      } else if (!Render(*ch, channel, first, error)) {
        return error = "pattern " + order_[p] + ", ch" + std::to_string(channel + 1) + ": " + error, false;
      }
    }
  }
  // Echo channels copy their source after every pattern is in place, so an echo
  // may reach back into the pattern before.
  for (std::size_t row = 0; row < song_.rows.size(); ++row)
    for (int channel = 0; channel < kChannels; ++channel) {
      const auto& [source, delay, volume] = echoes[row * kChannels + channel];
      if (source == 0 || row < std::size_t(delay)) continue;
      // Row 66 with delay 3 reads row 63, in the position before. Rows run upwards, so a source
      // that is itself an echo is already filled there.
      Cell c = song_.rows[row - delay][source - 1];
      // A struck note gets the echo's volume in place of its own effect; held rows, glides and
      // cuts are copied unchanged.
      if (c.sample != 0) c.effect = kEffectVolume, c.param = volume;
      song_.rows[row][channel] = c;
    }
  // Breaks come after the echoes: a break set earlier could be overwritten by an echo's cell or
  // copied along with one. Position 2 with a break of 48 gives row 2 * 64 + 48 - 1 = 175.
  for (std::size_t p = 0; p < order_.size(); ++p)
    if (const auto end = breaks_.find(order_[p]); end != breaks_.end() && !Break(p * kPatternRows + end->second - 1))
      return error = "pattern " + order_[p] + ": no channel is free for the break on row " +
                     std::to_string(end->second), false;
  return true;
}

// Dxx on the row a short pattern ends, in a channel that has no effect there.
bool Parser::Break(std::size_t row) {
  // The parameter stays 0, so the next position starts at its first row.
  for (Cell& c : song_.rows[row])
    if (c.effect == 0 && c.param == 0) {
      c.effect = kEffectBreak;
      return true;
    }
  return false;
}

}  // namespace

bool ParseScore(std::string_view text, Song& song, std::string& error) {
  // Clears whatever the caller passed. After a failure the song is left partly filled.
  song = Song{};
  Parser parser(song);
  std::istringstream in{std::string(text)};
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (!parser.Line(line, error)) {
      error = "line " + std::to_string(number) + ": " + error;
      return false;
    }
  }
  return parser.Finish(error);
}

}  // namespace vesk::modgen
