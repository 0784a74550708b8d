/*
 * Reads a clip file into memory as RGB pictures with their times and as 16-bit stereo sound.
 * DecodeClip opens one decoder for each stream, then sends the packets in file order to the
 * decoder of their stream and hands each frame that comes out to Take. Take sorts frames by stream
 * type, and the pixel and sample readers below it hide the storage formats. At the end each
 * decoder is flushed, since it may still hold frames. Failures surface as std::runtime_error.
 */
#include "tests/record/clip_decoder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "frontends/record/libav_parts.h"

namespace vesk::testing {
namespace {

using Input = std::unique_ptr<AVFormatContext, AvDeleter<avformat_close_input>>;

// Converts a count of base units, for example 5 in a base of 1/100 s to 50'000'000 ns.
Nanos ToNanos(std::int64_t value, AVRational base) { return av_rescale_q(value, base, AVRational{1, 1'000'000'000}); }

// Gives 0xRRGGBB whatever the layout, so that images from different codecs compare equal; alpha is
// dropped. Rows are found through linesize, which may be larger than the visible width because of
// padding.
Pixel PixelAt(const AVFrame& f, int x, int y) {
  const auto at = [&](int plane, int offset) { return Pixel{f.data[plane][y * f.linesize[plane] + offset]}; };
  switch (f.format) {
    // The planes are stored in the order green, blue, red.
    case AV_PIX_FMT_GBRP: return at(2, x) << 16 | at(0, x) << 8 | at(1, x);
    case AV_PIX_FMT_RGB24: return at(0, 3 * x) << 16 | at(0, 3 * x + 1) << 8 | at(0, 3 * x + 2);
    case AV_PIX_FMT_RGBA: return at(0, 4 * x) << 16 | at(0, 4 * x + 1) << 8 | at(0, 4 * x + 2);
    case AV_PIX_FMT_BGRA: return at(0, 4 * x + 2) << 16 | at(0, 4 * x + 1) << 8 | at(0, 4 * x);
    // Plane 0 holds palette indices and plane 1 the palette, as 32-bit entries with alpha on top,
    // which the mask removes.
    case AV_PIX_FMT_PAL8: return reinterpret_cast<const std::uint32_t*>(f.data[1])[at(0, x)] & 0xFFFFFF;
    default: throw std::runtime_error("a picture in pixel format " + std::to_string(f.format));
  }
}

Image ImageOf(const AVFrame& f) {
  Image image{f.width, f.height, {}};
  image.pixels.reserve(static_cast<std::size_t>(f.width) * f.height);
  for (int y = 0; y < f.height; ++y) {
    for (int x = 0; x < f.width; ++x) image.pixels.push_back(PixelAt(f, x, y));
  }
  return image;
}

// Expects stereo: in the packed formats the right sample of frame 3 is at 2 * 3 + 1 = 7, in the
// planar ones each channel has its own plane. Floats are clamped first, as a lossy decoder can
// overshoot 1.0 and the result would not fit 16 bits.
std::int16_t SampleAt(const AVFrame& f, int channel, int i) {
  const auto sample_float = [](float v) { return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767)); };
  switch (f.format) {
    case AV_SAMPLE_FMT_S16: return reinterpret_cast<const std::int16_t*>(f.data[0])[2 * i + channel];
    case AV_SAMPLE_FMT_S16P: return reinterpret_cast<const std::int16_t*>(f.data[channel])[i];
    case AV_SAMPLE_FMT_FLT: return sample_float(reinterpret_cast<const float*>(f.data[0])[2 * i + channel]);
    case AV_SAMPLE_FMT_FLTP: return sample_float(reinterpret_cast<const float*>(f.data[channel])[i]);
    default: throw std::runtime_error("sound in an unexpected sample format");
  }
}

// The AVStream belongs to the format context, so that must outlive this; the decoder is owned
// here.
struct Stream {
  AVStream* stream;
  CodecContext decoder;
};

// A picture carries its own time. Sound is only appended, so its place in the vector is its time,
// and lasting is not used for it.
void Take(const Stream& s, const AVFrame& frame, DecodedClip& clip, Nanos lasting) {
  if (s.decoder->codec_type == AVMEDIA_TYPE_VIDEO) {
    clip.pictures.push_back({ToNanos(frame.best_effort_timestamp, s.stream->time_base), lasting, ImageOf(frame)});
    return;
  }
  clip.rate_hz = frame.sample_rate;
  for (int i = 0; i < frame.nb_samples; ++i) {
    for (int channel = 0; channel < 2; ++channel) clip.sound.push_back(SampleAt(frame, channel, i));
  }
}

}  // namespace

const DecodedPicture* DecodedClip::At(Nanos t) const {
  // Finds the first picture starting after t and steps back one. With starts 0, 40 and 80, t = 40
  // gives the second. Needs pictures in order of start; before the first, or with none, the result
  // is null, and after the last start it is the last picture.
  const auto after = std::ranges::upper_bound(pictures, t, {}, &DecodedPicture::start);
  return after == pictures.begin() ? nullptr : &*std::prev(after);
}

DecodedClip DecodeClip(const std::filesystem::path& path) {
  AVFormatContext* opened = nullptr;
  if (avformat_open_input(&opened, path.c_str(), nullptr, nullptr) < 0) throw std::runtime_error("cannot open " + path.string());
  const Input input(opened);
  if (avformat_find_stream_info(input.get(), nullptr) < 0) throw std::runtime_error("no streams in " + path.string());
  std::vector<Stream> streams;
  for (unsigned i = 0; i < input->nb_streams; ++i) {
    AVStream* stream = input->streams[i];
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    CodecContext decoder(avcodec_alloc_context3(codec));
    avcodec_parameters_to_context(decoder.get(), stream->codecpar);
    if (avcodec_open2(decoder.get(), codec, nullptr) < 0) throw std::runtime_error("no decoder");
    // Every stream gets an entry, because packets are matched to this vector by their stream
    // index.
    streams.push_back({stream, std::move(decoder)});
  }
  DecodedClip clip;
  clip.duration = ToNanos(input->duration, AVRational{1, AV_TIME_BASE});
  const AvPacket packet(av_packet_alloc());
  const AvFrame frame(av_frame_alloc());
  // A packet may yield no frame or several, so this reads until the decoder has nothing more to
  // give.
  const auto drain = [&](const Stream& s, Nanos lasting) {
    while (avcodec_receive_frame(s.decoder.get(), frame.get()) == 0) Take(s, *frame, clip, lasting);
  };
  while (av_read_frame(input.get(), packet.get()) == 0) {
    const Stream& s = streams[static_cast<std::size_t>(packet->stream_index)];
    // Read before av_packet_unref, which resets the packet's fields.
    const Nanos lasting = ToNanos(packet->duration, s.stream->time_base);
    if (avcodec_send_packet(s.decoder.get(), packet.get()) < 0) throw std::runtime_error("a packet does not decode");
    av_packet_unref(packet.get());
    drain(s, lasting);
  }
  for (const Stream& s : streams) {
    // A null packet tells the decoder that the input has ended, so it releases what it held back.
    // No packet belongs to these frames, hence the duration 0.
    avcodec_send_packet(s.decoder.get(), nullptr);
    drain(s, 0);
  }
  return clip;
}

}  // namespace vesk::testing
