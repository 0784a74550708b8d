// The kit's own sound-device setup, shown for the /C switch: one full screen drawn
// with the text layer and a bar over its lines (automatic choice, no sound, each
// output device the host reports, a WAV file (neither on a board), the mixing
// rate, the interpolation, the quick exit). State while it runs: the line under the bar and the choice so
// far; nothing outlives the run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "music/music_kit.h"
#include "screen/text_layer.h"
#include "sound/audio_settings.h"
#include "platform/key_bindings.h"

namespace vesk {

struct SetupChoice {
  std::uint16_t device_type = device_type::kAutomatic;
  int rate_hz = 48000;
  Interpolation interpolation = Interpolation::Cubic;
};

class SoundSetup {
 public:
  // Without `wav_file` the WAV file line is left out.
  SoundSetup(TextLayer& text, const std::vector<std::string>& output_devices,
             const std::optional<std::string>& wav_file, SetupChoice start);

  // Runs until Enter on a device; nullopt for the quick exit (its line, or Esc).
  std::optional<SetupChoice> Run();

  static constexpr std::size_t kMaxOutputDevices = 10;
  // The keys as the manual lists them.
  static std::vector<BoundKey> Keys();

 private:
  enum class LineKind { Device, Rate, Interpolation, Quit };
  struct Line {
    LineKind kind;
    std::uint16_t device_type = 0;
    std::string label;
    int row = 0;
  };

  void AddLine(LineKind kind, std::uint16_t device, std::string label, int row);
  void Draw() const;
  std::string Text(const Line& line) const;
  bool Chosen(const Line& line) const;
  std::string Setting(const Line& line) const;
  void SayLines() const;
  void Change(const Line& line, int step);
  void Move(int step);

  // How a key left the setup: it runs on until one ends it, with a device or none.
  struct Ending {
    bool ended = false;
    std::optional<SetupChoice> choice;
  };
  using Binding = KeyBinding<SoundSetup, Ending>;
  static const Binding kExtendedKeys[];   // by the extended key's second code
  static const Binding kCharacterKeys[];

  TextLayer& text_;
  std::vector<Line> lines_;
  std::size_t current_ = 0;
  SetupChoice choice_;
};

}  // namespace vesk
