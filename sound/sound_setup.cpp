/*
 * Shows the sound choices as a list of lines and works a bar over them until the user takes a
 * device or quits. The constructor builds lines_ once; Run then draws them, reads a key and hands
 * it to a binding from one of two tables. A binding moves current_, changes choice_ or fills the
 * Ending that stops the loop. Rate and interpolation go into choice_ at once, the device only on
 * Enter, and the caller gets choice_ only when a device was taken.
 */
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

constexpr std::string_view kMoveWords =
    "Move between the lines: automatic choice, no sound, each output device, a WAV file, the mixing rate, the "
    "interpolation, quit to DOS.";
constexpr std::string_view kChangeWords = "Change the mixing rate or the interpolation.";

// One step through a table of choices, wrapping at both ends.
template <typename Table, typename Value, typename Key>
Value Step(const Table& table, Value current, int step, Key key) {
  // The key both finds the current value and reads the new one. A value not in the table counts as
  // the first entry, so a step of 1 from it gives the second.
  const auto it = std::ranges::find(table, current, key);
  const auto size = static_cast<int>(std::size(table));
  const int index = it == std::end(table) ? 0 : static_cast<int>(it - std::begin(table));
  // Adding size keeps the sum from going negative at the first entry: in a table of four, index 0
  // and step -1 give 3 % 4 = 3.
  return std::invoke(key, table[static_cast<std::size_t>((index + step + size) % size)]);
}

std::string_view InterpolationLabel(Interpolation interpolation) {
  const auto* it = std::ranges::find(kInterpolations, interpolation, &InterpolationName::interpolation);
  // An empty name makes Setting empty, and Text then leaves out the arrows.
  return it == kInterpolations.end() ? "" : it->name;
}

}  // namespace

SoundSetup::SoundSetup(TextLayer& text, const std::vector<std::string>& output_devices,
                       const std::optional<std::string>& wav_file, SetupChoice start)
    : text_(text), choice_(start) {
  // row is the next free row, and the first ++row below skips one to leave a blank. With two
  // output devices and a WAV line, the device lines take rows 6 to 10, the rate 12, the
  // interpolation 13 and quit 15.
  int row = kFirstDeviceRow;
  AddLine(LineKind::Device, device_type::kAutomatic, "automatic choice", row++);
  AddLine(LineKind::Device, device_type::kSilence, "no sound", row++);
  // Devices past the limit get no line and cannot be chosen here.
  const std::size_t shown = std::min(output_devices.size(), kMaxOutputDevices);
  for (std::size_t k = 0; k < shown; ++k) {
    AddLine(LineKind::Device, static_cast<std::uint16_t>(device_type::kFirstOutput + k),
            "output: " + Utf8ToCp437(output_devices[k]), row++);
  }
  if (wav_file) AddLine(LineKind::Device, device_type::kWavFile, "WAV file: " + Utf8ToCp437(*wav_file), row++);
  AddLine(LineKind::Rate, 0, "mixing rate", ++row);
  AddLine(LineKind::Interpolation, 0, "interpolation", ++row);
  AddLine(LineKind::Quit, 0, "quit to DOS", row + 2);
}

void SoundSetup::AddLine(LineKind kind, std::uint16_t device, std::string label, int row) {
  lines_.push_back({kind, device, std::move(label), row});
}

bool SoundSetup::Chosen(const Line& line) const {
  // The star shows the device the setup started with: device_type changes only on the Enter that
  // ends Run.
  return line.kind == LineKind::Device && line.device_type == choice_.device_type;
}

// What the rate or the interpolation line is set to; nothing on the others.
std::string SoundSetup::Setting(const Line& line) const {
  if (line.kind == LineKind::Rate) return std::to_string(choice_.rate_hz) + " Hz";
  if (line.kind == LineKind::Interpolation) return std::string(InterpolationLabel(choice_.interpolation));
  return {};
}

std::string SoundSetup::Text(const Line& line) const {
  std::string text = (Chosen(line) ? " * " : "   ") + line.label;
  // The 20 columns include the three of the star, so both settings start at the same place.
  if (const std::string setting = Setting(line); !setting.empty()) text = PadRight(text, 20) + "< " + setting + " >";
  // Long names are cut at 58. CP437 has one byte a character, so the cut splits none; the padding
  // makes the bar equally wide on all lines.
  return PadRight(text.substr(0, kLineWidth), kLineWidth);
}

// The lines as a menu's words: the star said as "chosen", the arrows as ": ".
void SoundSetup::SayLines() const {
  ScreenWords words{.shown = "sound setup", .heading = "sound setup"};
  for (const Line& line : lines_) {
    const std::string setting = Setting(line);
    words.lines.push_back(line.label + (setting.empty() ? "" : ": " + setting) + (Chosen(line) ? ", chosen" : ""));
  }
  words.chosen = current_;
  words.place = std::to_string(current_ + 1) + " of " + std::to_string(lines_.size());
  text_.Say(std::move(words));
}

void SoundSetup::Draw() const {
  text_.ClearScreen();
  text_.WriteAt(kLabelColumn, 2, "VESK Magazine - sound setup", kTitleAttr);
  text_.WriteAt(kLabelColumn, 4, "Where the music goes (for this run only):", kTextAttr);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    text_.WriteAt(kLabelColumn, lines_[i].row, Text(lines_[i]), i == current_ ? kBarAttr : kTextAttr);
  }
  text_.WriteAt(kLabelColumn, 25, "Up/Down move  Left/Right change  Enter choose  Esc quit to DOS", kHintAttr);
  SayLines();
}

// On a device or quit line neither case holds, so Left and Right do nothing there.
void SoundSetup::Change(const Line& line, int step) {
  if (line.kind == LineKind::Rate) choice_.rate_hz = Step(kMixingRates, choice_.rate_hz, step, std::identity{});
  if (line.kind == LineKind::Interpolation) {
    choice_.interpolation = Step(kInterpolations, choice_.interpolation, step, &InterpolationName::interpolation);
  }
}

void SoundSetup::Move(int step) {
  const auto size = static_cast<int>(lines_.size());
  // The sum is made in int, since an unsigned 0 - 1 would wrap. The constructor adds at least five
  // lines, so size is never 0.
  current_ = static_cast<std::size_t>((static_cast<int>(current_) + step + size) % size);
}

// Where the bar goes, and what it changes: by the extended key's second code.
constexpr SoundSetup::Binding SoundSetup::kExtendedKeys[] = {
    {kUp, {"Up", kMoveWords}, [](SoundSetup& setup, Ending&) { setup.Move(-1); }},
    {kDown, {"Down", kMoveWords}, [](SoundSetup& setup, Ending&) { setup.Move(1); }},
    {kHome, {"Home", kMoveWords}, [](SoundSetup& setup, Ending&) { setup.current_ = 0; }},
    {kEnd, {"End", kMoveWords}, [](SoundSetup& setup, Ending&) { setup.current_ = setup.lines_.size() - 1; }},
    {kLeft, {"Left", kChangeWords}, [](SoundSetup& setup, Ending&) { setup.Change(setup.lines_[setup.current_], -1); }},
    {kRight, {"Right", kChangeWords}, [](SoundSetup& setup, Ending&) { setup.Change(setup.lines_[setup.current_], 1); }},
};

constexpr SoundSetup::Binding SoundSetup::kCharacterKeys[] = {
    {kEnter,
     {"Enter", "Take the device under the bar and go on; on the rate or the interpolation change it; on quit to DOS "
               "end the program."},
     [](SoundSetup& setup, Ending& ending) {
       const Line& line = setup.lines_[setup.current_];
       if (line.kind == LineKind::Rate || line.kind == LineKind::Interpolation) {
         setup.Change(line, 1);
         return;
       }
       // Quit ends the loop as a device does but leaves the choice empty, the same result as Esc.
       ending.ended = true;
       if (line.kind == LineKind::Device) {
         setup.choice_.device_type = line.device_type;
         ending.choice = setup.choice_;
       }
     }},
    {kEsc, {"Esc", "End the program."}, [](SoundSetup&, Ending& ending) { ending.ended = true; }},
};

std::vector<BoundKey> SoundSetup::Keys() { return KeysOf(kExtendedKeys, kCharacterKeys); }

std::optional<SetupChoice> SoundSetup::Run() {
  for (;;) {
    Draw();
    Ending ending;
    const std::uint8_t key = text_.ReadKey();
    // An extended key comes as two codes; the second must be read here, or the next round would
    // take it for a key of its own.
    if (key == kExtended) {
      RunKeyBinding(kExtendedKeys, text_.ReadKey(), *this, ending);
    } else {
      RunKeyBinding(kCharacterKeys, key, *this, ending);
    }
    if (ending.ended) return ending.choice;
  }
}

}  // namespace vesk
