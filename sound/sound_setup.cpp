#include "sound/sound_setup.h"

#include <algorithm>
#include <functional>
#include <iterator>

#include "platform/cp437.h"
#include "platform/pc_keys.h"
#include "screen/text_helpers.h"

namespace vesk {
namespace {

constexpr int kLabelColumn = 12;
constexpr std::uint8_t kLineWidth = 58;
constexpr int kFirstDeviceRow = 6;
constexpr std::uint8_t kTitleAttr = 0x0F;
constexpr std::uint8_t kTextAttr = 0x07;
constexpr std::uint8_t kBarAttr = 0x70;
constexpr std::uint8_t kHintAttr = 0x08;

using namespace dos_key;

// One step through a table of choices, wrapping at both ends.
template <typename Table, typename Value, typename Key>
Value Step(const Table& table, Value current, int step, Key key) {
  const auto it = std::ranges::find(table, current, key);
  const auto size = static_cast<int>(std::size(table));
  const int index = it == std::end(table) ? 0 : static_cast<int>(it - std::begin(table));
  return std::invoke(key, table[static_cast<std::size_t>((index + step + size) % size)]);
}

std::string_view InterpolationLabel(Interpolation interpolation) {
  const auto* it = std::ranges::find(kInterpolations, interpolation, &InterpolationName::interpolation);
  return it == kInterpolations.end() ? "" : it->name;
}

}  // namespace

SoundSetup::SoundSetup(TextLayer& text, const std::vector<std::string>& output_devices, const std::string& wav_file,
                       SetupChoice start)
    : text_(text), choice_(start) {
  int row = kFirstDeviceRow;
  AddLine(LineKind::Device, device_type::kAutomatic, "automatic choice", row++);
  AddLine(LineKind::Device, device_type::kSilence, "no sound", row++);
  const std::size_t shown = std::min(output_devices.size(), kMaxOutputDevices);
  for (std::size_t k = 0; k < shown; ++k) {
    AddLine(LineKind::Device, static_cast<std::uint16_t>(device_type::kFirstOutput + k),
            "output: " + Utf8ToCp437(output_devices[k]), row++);
  }
  AddLine(LineKind::Device, device_type::kWavFile, "WAV file: " + Utf8ToCp437(wav_file), row++);
  AddLine(LineKind::Rate, 0, "mixing rate", ++row);
  AddLine(LineKind::Interpolation, 0, "interpolation", ++row);
  AddLine(LineKind::Quit, 0, "quit to DOS", row + 2);
}

void SoundSetup::AddLine(LineKind kind, std::uint16_t device, std::string label, int row) {
  lines_.push_back({kind, device, std::move(label), row});
}

std::string SoundSetup::Text(const Line& line) const {
  const bool chosen = line.kind == LineKind::Device && line.device_type == choice_.device_type;
  std::string text = (chosen ? " * " : "   ") + line.label;
  if (line.kind == LineKind::Rate) text = PadRight(text, 20) + "< " + std::to_string(choice_.rate_hz) + " Hz >";
  if (line.kind == LineKind::Interpolation) {
    text = PadRight(text, 20) + "< " + std::string(InterpolationLabel(choice_.interpolation)) + " >";
  }
  return PadRight(text.substr(0, kLineWidth), kLineWidth);
}

void SoundSetup::Draw() const {
  text_.ClearScreen();
  text_.WriteAt(kLabelColumn, 2, "VESK Magazine - sound setup", kTitleAttr);
  text_.WriteAt(kLabelColumn, 4, "Where the music goes (for this run only):", kTextAttr);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    text_.WriteAt(kLabelColumn, lines_[i].row, Text(lines_[i]), i == current_ ? kBarAttr : kTextAttr);
  }
  text_.WriteAt(kLabelColumn, 25, "Up/Down move  Left/Right change  Enter choose  Esc quit to DOS", kHintAttr);
}

void SoundSetup::Change(const Line& line, int step) {
  if (line.kind == LineKind::Rate) choice_.rate_hz = Step(kMixingRates, choice_.rate_hz, step, std::identity{});
  if (line.kind == LineKind::Interpolation) {
    choice_.interpolation = Step(kInterpolations, choice_.interpolation, step, &InterpolationName::interpolation);
  }
}

void SoundSetup::Move(int step) {
  const auto size = static_cast<int>(lines_.size());
  current_ = static_cast<std::size_t>((static_cast<int>(current_) + step + size) % size);
}

std::optional<SetupChoice> SoundSetup::Run() {
  for (;;) {
    Draw();
    const std::uint8_t key = text_.ReadKey();
    const Line& line = lines_[current_];
    if (key == kEsc) return std::nullopt;
    if (key == kEnter) {
      if (line.kind == LineKind::Quit) return std::nullopt;
      if (line.kind == LineKind::Device) {
        choice_.device_type = line.device_type;
        return choice_;
      }
      Change(line, 1);
    }
    if (key != kExtended) continue;
    switch (text_.ReadKey()) {
      case kUp: Move(-1); break;
      case kDown: Move(1); break;
      case kHome: current_ = 0; break;
      case kEnd: current_ = lines_.size() - 1; break;
      case kLeft: Change(line, -1); break;
      case kRight: Change(line, 1); break;
      default: break;
    }
  }
}

}  // namespace vesk
