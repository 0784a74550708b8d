/*
 * Mixes the player's music as the machine's clock moves and writes it to a WAV file. Opening
 * writes a header with zero lengths, attaches the output to the machine and catches up with the
 * clock. Each later step renders the frames that have fallen due, and closing detaches, rewrites
 * the header and closes the file. The frame count ties these steps together, and the first failed
 * write stops the later ones.
 */
#include "sound/wav_output.h"

#include <array>
#include <bit>
#include <vector>

namespace vesk {
namespace {

constexpr int kChannels = 2;
constexpr int kBytesPerSample = 2;
constexpr int kHeaderBytes = 44;
constexpr std::int64_t kNanosPerSecond = 1'000'000'000;
constexpr std::size_t kChunkFrames = 4096;

// Lowest byte first: 44100 (0xAC44) in two bytes goes out as 44 AC.
void PutLittle(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The array's fifth char is the terminating NUL, which is not written.
void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

std::unique_ptr<WavOutput> WavOutput::Open(Machine& machine, ModulePlayer& player, const std::filesystem::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return nullptr;
  return std::unique_ptr<WavOutput>(new WavOutput(machine, player, file));
}

WavOutput::WavOutput(Machine& machine, ModulePlayer& player, std::FILE* file)
    : machine_(machine), player_(player), file_(file) {
  WriteHeader();
  machine_.AttachSound(this);
  AdvanceTo(machine_.Now());  // the silence from the machine's start to now
}

WavOutput::~WavOutput() {
  machine_.AttachSound(nullptr);
  // The header has the same size both times, so the rewrite ends just before the first sample.
  if (!failed_ && std::fseek(file_, 0, SEEK_SET) == 0) WriteHeader();  // now with the lengths
  std::fclose(file_);
}

// RIFF header of a PCM WAV file; the lengths are those written so far.
void WavOutput::WriteHeader() {
  const auto rate = static_cast<std::uint32_t>(player_.RateHz());
  const auto data_bytes = static_cast<std::uint32_t>(frames_written_ * kChannels * kBytesPerSample);
  std::vector<std::uint8_t> header;
  PutTag(header, "RIFF");
  // The RIFF length leaves out its own tag and length field, 8 bytes: 36 plus the data.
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
  failed_ = failed_ || std::fwrite(header.data(), 1, header.size(), file_) != header.size();
}

void WavOutput::AdvanceTo(Nanos now) {
  // Counted from clock zero, not from the last step, so rounding never adds up.
  const std::int64_t due = now * player_.RateHz() / kNanosPerSecond;
  std::array<std::int16_t, kChunkFrames * kChannels> chunk{};
  while (!failed_ && frames_written_ < due) {
    // 10000 frames due go out as 4096, 4096 and 1808.
    const auto frames = static_cast<std::size_t>(std::min<std::int64_t>(due - frames_written_, kChunkFrames));
    const auto samples = std::span(chunk).first(frames * kChannels);
    player_.Render(samples);
    static_assert(std::endian::native == std::endian::little, "WAV samples are little-endian");
    failed_ = std::fwrite(samples.data(), sizeof(std::int16_t), samples.size(), file_) != samples.size();
    frames_written_ += static_cast<std::int64_t>(frames);
  }
}

}  // namespace vesk
