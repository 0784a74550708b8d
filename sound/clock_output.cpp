/*
 * Renders music in step with the machine's clock. Open checks and creates the WAV file, the
 * constructor attaches the output to the machine, and from then on AdvanceTo renders the frames
 * that are due and passes them in chunks to Deliver, which feeds the tap and the file.
 * frames_mixed_ ties these together: it is the position reached, the start handed to the tap and
 * the source of the lengths in Header.
 */
#include "sound/clock_output.h"

#include <array>
#include <bit>
#include <string_view>
#include <vector>

#include "platform/os/host_file.h"

namespace vesk {
namespace {

constexpr int kChannels = 2;
constexpr int kBytesPerSample = 2;
constexpr int kHeaderBytes = 44;
constexpr std::int64_t kNanosPerSecond = 1'000'000'000;
constexpr std::size_t kChunkFrames = 4096;

// Lowest byte first, as RIFF wants it: 48000 (0xBB80) in 4 bytes goes out as 80 BB 00 00.
void PutLittle(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutTag(std::vector<std::uint8_t>& out, std::string_view tag) {
  for (char c : tag) out.push_back(static_cast<std::uint8_t>(c));
}

}  // namespace

std::unique_ptr<ClockOutput> ClockOutput::Open(Machine& machine, ModulePlayer& player,
                                               const std::optional<std::filesystem::path>& wav, SoundTap* tap) {
  std::unique_ptr<ReplacingFile> file;
  if (wav) {
    const std::filesystem::path target = std::filesystem::absolute(*wav);
    if (machine.Files().IsProtected(target)) return nullptr;
    file = std::make_unique<ReplacingFile>();
    if (file->Create(target) != 0) return nullptr;
  }
  return std::unique_ptr<ClockOutput>(new ClockOutput(machine, player, std::move(file), tap));
}

ClockOutput::ClockOutput(Machine& machine, ModulePlayer& player, std::unique_ptr<ReplacingFile> file, SoundTap* tap)
    : machine_(machine), player_(player), file_(std::move(file)), tap_(tap) {
  // No frames are mixed yet, so this header carries zero lengths and holds the first 44 bytes
  // until the destructor rewrites them.
  if (file_) file_failed_ = file_->Write(Header()) != 0;
  machine_.AttachSound(this);
  AdvanceTo(machine_.Now());  // the silence from the machine's start to now
}

ClockOutput::~ClockOutput() {
  machine_.AttachSound(nullptr);
  // The header again, now with the lengths; a file not written whole goes.
  if (file_ && !file_failed_ && file_->WriteAt(0, Header()) == 0) file_->Commit();
}

// RIFF header of a PCM WAV file; the lengths are those written so far.
std::vector<std::uint8_t> ClockOutput::Header() const {
  const auto rate = static_cast<std::uint32_t>(player_.RateHz());
  const auto data_bytes = static_cast<std::uint32_t>(frames_mixed_ * kChannels * kBytesPerSample);
  std::vector<std::uint8_t> header;
  header.reserve(kHeaderBytes);
  PutTag(header, "RIFF");
  // The size leaves out its own 4 bytes and the tag before it: 36 plus the data, so 192036 for one
  // second at 48000 Hz.
  PutLittle(header, kHeaderBytes - 8 + data_bytes, 4);
  PutTag(header, "WAVE");
  PutTag(header, "fmt ");
  PutLittle(header, 16, 4);
  PutLittle(header, 1, 2);  // PCM
  PutLittle(header, kChannels, 2);
  PutLittle(header, rate, 4);
  PutLittle(header, rate * kChannels * kBytesPerSample, 4);
  PutLittle(header, kChannels * kBytesPerSample, 2);
  PutLittle(header, kBytesPerSample * 8, 2);
  PutTag(header, "data");
  PutLittle(header, data_bytes, 4);
  return header;
}

void ClockOutput::AdvanceTo(Nanos now) {
  // Counted from the clock's zero and not from the last step, so the part of a frame cut off here
  // is made up later: 1,510,000 ns at 48000 Hz gives 72 of 72.48 frames.
  const std::int64_t due = now * player_.RateHz() / kNanosPerSecond;
  std::array<std::int16_t, kChunkFrames * kChannels> chunk{};
  while (frames_mixed_ < due && (tap_ || (file_ && !file_failed_))) {
    const auto frames = static_cast<std::size_t>(std::min<std::int64_t>(due - frames_mixed_, kChunkFrames));
    const auto samples = std::span(chunk).first(frames * kChannels);
    player_.Render(samples);
    Deliver(samples);
    frames_mixed_ += static_cast<std::int64_t>(frames);
  }
}

void ClockOutput::Deliver(std::span<const std::int16_t> samples) {
  // frames_mixed_ goes up only after Deliver returns, so the tap gets the index of this chunk's
  // first frame.
  if (tap_) tap_->Heard(samples, player_.RateHz(), frames_mixed_);
  if (!file_ || file_failed_) return;
  static_assert(std::endian::native == std::endian::little, "WAV samples are little-endian");
  file_failed_ =
      file_->Write(std::span(reinterpret_cast<const std::uint8_t*>(samples.data()), samples.size_bytes())) != 0;
}

}  // namespace vesk
