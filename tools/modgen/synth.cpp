#include "tools/modgen/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vesk::modgen {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// A band-limited wave at `phase` (in cycles), from its Fourier series, so that
// high notes do not alias into a buzz.
double Partials(const Instrument& in, double phase) {
  double sum = 0;
  for (int k = 1; k <= in.harmonics; ++k) {
    const double x = kTwoPi * k * phase;
    switch (in.wave) {
      case Wave::Saw: sum += std::sin(x) / k; break;
      case Wave::Square: sum += std::sin(std::numbers::pi * k * in.duty) / k * std::cos(x); break;
      case Wave::Triangle:
        if (k % 2 == 1) sum += ((k / 2) % 2 == 0 ? 1.0 : -1.0) * std::sin(x) / (k * k);
        break;
      default: break;
    }
  }
  return sum;
}

// Peak of one cycle, so every wave is scaled to the same loudness.
double CyclePeak(const Instrument& in) {
  double peak = 1e-9;
  for (int i = 0; i < in.cycle; ++i) peak = std::max(peak, std::abs(Partials(in, double(i) / in.cycle)));
  return peak;
}

double Envelope(const Instrument& in, double t) {
  if (t < in.attack_s) return t / in.attack_s;
  const double since = t - in.attack_s;
  if (in.decay_s <= 0) return 1.0;
  return in.sustain + (1.0 - in.sustain) * std::exp(-since / in.decay_s * 3.0);
}

std::int8_t ToByte(double v) { return static_cast<std::int8_t>(std::clamp(std::lround(v * 120.0), -127L, 127L)); }

class Noise {
 public:
  double Next() {
    state_ = state_ * 1103515245u + 12345u;
    return static_cast<double>((state_ >> 8) & 0xFFFF) / 32768.0 - 1.0;
  }

 private:
  std::uint32_t state_ = 0x5EED;
};

void EvenOut(SampleData& s) {
  if (s.data.size() % 2 != 0) s.data.push_back(0);
}

// A melodic sample: attack and decay over whole cycles, then a loop at the
// sustain level (of `chorus` cycles when a second, slightly sharp voice beats
// against the first), or a one-shot tail that dies away.
SampleData Melodic(const Instrument& in) {
  const double peak = CyclePeak(in);
  const int loop_cycles = std::max(1, in.chorus);
  const double detune = in.chorus > 0 ? double(in.chorus + 1) / in.chorus : 1.0;
  const double voices = in.chorus > 0 ? 2.0 : 1.0;
  const bool one_shot = in.sustain <= 0;
  const double head_s = in.attack_s + (one_shot ? in.decay_s : in.decay_s * 1.5);
  const int head_cycles = static_cast<int>(std::ceil(head_s * kRateAtC2 / in.cycle / loop_cycles)) * loop_cycles;
  const int total = (head_cycles + (one_shot ? 0 : loop_cycles)) * in.cycle;
  SampleData s;
  for (int i = 0; i < total; ++i) {
    const double phase = double(i) / in.cycle;
    double v = Partials(in, phase);
    if (in.chorus > 0) v += Partials(in, phase * detune);
    const double t = std::min(i, head_cycles * in.cycle) / kRateAtC2;
    // A one-shot sample fades to nothing over its last tenth, so it ends without a click.
    const double tail = one_shot ? std::min(1.0, (total - i) / (0.1 * total)) : 1.0;
    s.data.push_back(ToByte(v / peak / voices * Envelope(in, t) * tail));
  }
  if (!one_shot) {
    s.loop_start = head_cycles * in.cycle;
    s.loop_length = loop_cycles * in.cycle;
  }
  EvenOut(s);
  return s;
}

// Drums, synthesised at the C-3 rate: a falling sine for the kick, noise over a
// low tone for the snare, differentiated noise for the hi-hat, plain noise.
SampleData Drum(const Instrument& in) {
  Noise noise;
  const double length_s = std::max(0.02, in.decay_s);
  const int total = static_cast<int>(length_s * kRateAtC3);
  SampleData s;
  double phase = 0, last = 0;
  for (int i = 0; i < total; ++i) {
    const double t = i / kRateAtC3;
    const double fall = std::exp(-t / length_s * 5.0);
    double v = 0;
    switch (in.wave) {
      case Wave::Kick:
        phase += (45.0 + 130.0 * std::exp(-t / 0.025)) / kRateAtC3;
        v = std::sin(kTwoPi * phase) * fall * (t < 0.002 ? t / 0.002 : 1.0);
        break;
      case Wave::Snare:
        phase += 185.0 / kRateAtC3;
        v = 0.55 * noise.Next() * fall + 0.6 * std::sin(kTwoPi * phase) * std::exp(-t / 0.05);
        break;
      case Wave::Hat: {
        const double n = noise.Next();
        v = (n - last) * 0.6 * fall;
        last = n;
        break;
      }
      default:  // noise through a one-pole low-pass: a wind more than a hiss
        last += 0.18 * (noise.Next() - last);
        v = 2.2 * last * (in.sustain > 0 ? 1.0 : fall);
        break;
    }
    s.data.push_back(ToByte(v));
  }
  if (in.wave == Wave::Noise && in.sustain > 0) s.loop_length = total - total % 2;
  EvenOut(s);
  return s;
}

}  // namespace

SampleData Synthesise(const Instrument& instrument) {
  return IsMelodic(instrument.wave) ? Melodic(instrument) : Drum(instrument);
}

}  // namespace vesk::modgen
