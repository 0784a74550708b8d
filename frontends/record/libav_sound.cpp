/*
 * Places runs of 16-bit stereo samples on a 48 kHz timeline and encodes them a codec frame at a
 * time. Hear fills a gap with silence, drops what was already taken, resamples if needed and
 * passes the rest to Take, which queues it in waiting_ and has EncodeWhole send full frames to the
 * encoder. taken_ counts frames put in the queue and encoded_ those sent on, both at kRateHz. Open
 * must succeed before any sound is given, and Finish comes last.
 */
#include "frontends/record/libav_sound.h"

#include <algorithm>

namespace vesk {
namespace {

constexpr int kChannels = 2;
constexpr std::int64_t kNanosPerSecond = 1'000'000'000;
// Opus's bit rate for music kept clear of audible loss.
constexpr std::int64_t kOpusBitRate = 160'000;

}  // namespace

ClipSound::~ClipSound() {
  if (waiting_) av_audio_fifo_free(waiting_);
  swr_free(&resampler_);
}

std::string ClipSound::Open(AVFormatContext* format, const char* codec_name) {
  format_ = format;
  const AVCodec* codec = avcodec_find_encoder_by_name(codec_name);
  if (!codec) return std::string("no ") + codec_name + " encoder in this libavcodec";
  out_.codec.reset(avcodec_alloc_context3(codec));
  out_.stream = avformat_new_stream(format, nullptr);
  frame_.reset(av_frame_alloc());
  // Room for one frame is only a start: av_audio_fifo_write grows the queue as it needs.
  waiting_ = av_audio_fifo_alloc(AV_SAMPLE_FMT_S16, kChannels, 1);
  if (!out_.codec || !out_.stream || !frame_ || !waiting_) return AvError(AVERROR(ENOMEM));
  AVCodecContext& c = *out_.codec;
  c.sample_fmt = AV_SAMPLE_FMT_S16;
  c.sample_rate = kRateHz;
  c.ch_layout = AV_CHANNEL_LAYOUT_STEREO;
  // One tick a frame, so the pts set in EncodeWhole are plain frame counts.
  c.time_base = {1, kRateHz};
  c.bit_rate = kOpusBitRate;
  c.flags |= AV_CODEC_FLAG_BITEXACT;
  // Such containers keep the codec's headers apart from the packets; the flag has to be set before
  // avcodec_open2.
  if (format->oformat->flags & AVFMT_GLOBALHEADER) c.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (const int status = avcodec_open2(&c, codec, nullptr); status < 0) {
    return std::string("cannot open the ") + codec_name + " encoder: " + AvError(status);
  }
  // Copied only after the encoder is open, since opening it fills in its headers and delay.
  avcodec_parameters_from_context(out_.stream->codecpar, &c);
  out_.stream->time_base = c.time_base;
  frame_->format = AV_SAMPLE_FMT_S16;
  frame_->sample_rate = kRateHz;
  // A frame_size of 0 means that the codec takes frames of any length.
  frame_->nb_samples = c.frame_size > 0 ? c.frame_size : 4096;
  av_channel_layout_copy(&frame_->ch_layout, &c.ch_layout);
  if (const int status = av_frame_get_buffer(frame_.get(), 0); status < 0) return AvError(status);
  return {};
}

std::string ClipSound::Hear(std::span<const std::int16_t> stereo, int rate_hz, std::int64_t first) {
  // Where the frames fall at the clip's rate; those before what is taken were
  // heard already (the silence an output mixes from the start when it opens).
  const std::int64_t at = first * kRateHz / rate_hz;
  if (auto failure = Silence(at); !failure.empty()) return failure;
  // The overlap is counted at 48 kHz and turned back into input frames. At 24000 Hz, first = 1000
  // gives at = 2000; with taken_ = 2400 the overlap is 400 * 24000 / 48000 = 200 frames, so 400
  // samples are skipped.
  const std::int64_t overlap = std::max<std::int64_t>(0, taken_ - at) * rate_hz / kRateHz;
  const auto skipped = static_cast<std::size_t>(std::min<std::int64_t>(overlap * kChannels, stereo.size()));
  stereo = stereo.subspan(skipped);
  if (rate_hz == kRateHz) return Take(stereo);
  if (auto failure = Resampled(stereo, rate_hz); !failure.empty()) return failure;
  return Take(converted_);
}

std::string ClipSound::Resampled(std::span<const std::int16_t> stereo, int rate_hz) {
  // The resampler is kept while the rate stays the same, because its filter carries samples over
  // from one run to the next.
  if (!resampler_ || resampled_rate_ != rate_hz) {
    swr_free(&resampler_);
    AVChannelLayout layout = AV_CHANNEL_LAYOUT_STEREO;  // libswresample 4 takes no const
    if (swr_alloc_set_opts2(&resampler_, &layout, AV_SAMPLE_FMT_S16, kRateHz, &layout, AV_SAMPLE_FMT_S16, rate_hz, 0,
                            nullptr) < 0 ||
        swr_init(resampler_) < 0) {
      return "cannot resample the sound from " + std::to_string(rate_hz) + " Hz";
    }
    resampled_rate_ = rate_hz;
  }
  const int in_frames = static_cast<int>(stereo.size() / kChannels);
  // swr_get_out_samples gives an upper bound, so the buffer is cut to the frames really made
  // afterwards.
  converted_.resize(static_cast<std::size_t>(swr_get_out_samples(resampler_, in_frames)) * kChannels);
  auto* out = reinterpret_cast<std::uint8_t*>(converted_.data());
  const auto* in = reinterpret_cast<const std::uint8_t*>(stereo.data());
  const int made = swr_convert(resampler_, &out, static_cast<int>(converted_.size() / kChannels), &in, in_frames);
  if (made < 0) return "cannot resample the sound: " + AvError(made);
  converted_.resize(static_cast<std::size_t>(made) * kChannels);
  return {};
}

std::string ClipSound::Take(std::span<const std::int16_t> stereo) {
  void* data = const_cast<std::int16_t*>(stereo.data());
  const int frames = static_cast<int>(stereo.size() / kChannels);
  if (av_audio_fifo_write(waiting_, &data, frames) < frames) return AvError(AVERROR(ENOMEM));
  taken_ += frames;
  return EncodeWhole(false);
}

// Rounds down to a whole frame: 20,000,000 ns is frame 960.
std::string ClipSound::FillTo(Nanos time) { return Silence(time * kRateHz / kNanosPerSecond); }

std::string ClipSound::Silence(std::int64_t due) {
  if (due <= taken_) return {};
  const std::vector<std::int16_t> silence(static_cast<std::size_t>(due - taken_) * kChannels);
  return Take(silence);
}

std::string ClipSound::EncodeWhole(bool last) {
  const int whole = frame_->nb_samples;
  while (av_audio_fifo_size(waiting_) >= whole || (last && av_audio_fifo_size(waiting_) > 0)) {
    // The encoder may still hold the buffer of the frame before; this gives the frame a new one in
    // that case, so that pending sound is not overwritten.
    if (const int status = av_frame_make_writable(frame_.get()); status < 0) return AvError(status);
    const int frames = std::min(whole, av_audio_fifo_size(waiting_));
    // A codec that takes no shorter last frame gets it filled with silence.
    std::fill_n(reinterpret_cast<std::int16_t*>(frame_->data[0]), whole * kChannels, std::int16_t{0});
    av_audio_fifo_read(waiting_, reinterpret_cast<void**>(frame_->data), frames);
    const bool short_allowed = out_.codec->codec->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME;
    frame_->nb_samples = frames < whole && short_allowed ? frames : whole;
    // After the codec's own delay (Opus's pre-skip), so that the first packet
    // starts at 0 and the first sample decoded plays at the clip's start: no
    // stream is shifted to make room for a negative time.
    frame_->pts = encoded_ + out_.codec->initial_padding;
    encoded_ += frame_->nb_samples;
    auto failure = Encode(format_, out_, frame_.get());
    // Restored before the failure check too: the next call reads its frame length from here, and
    // av_frame_make_writable sizes a new buffer by it.
    frame_->nb_samples = whole;
    if (!failure.empty()) return failure;
  }
  return {};
}

std::string ClipSound::Finish(Nanos end) {
  if (auto failure = FillTo(end); !failure.empty()) return failure;
  if (auto failure = EncodeWhole(true); !failure.empty()) return failure;
  return Encode(format_, out_, nullptr);
}

}  // namespace vesk
