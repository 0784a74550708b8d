/*
 * Splits RGB pictures into planes, encodes them losslessly with libvpx and writes the packets to a
 * muxer stream. Encode fills image_, gets the map of changed blocks from MarkChangedBlocks and
 * gives it to the encoder before Pass encodes the image and drains the packets. Finish runs Pass
 * with no image. Open has to succeed first, as it sizes the image and the map by the clip's shape.
 */
#include "frontends/record/vp9_video.h"

#include <vpx/vp8cx.h>

#include <algorithm>
#include <cstring>

#include "frontends/record/libav_parts.h"

namespace vesk {
namespace {

constexpr int kBlock = 16;
constexpr int kMillisecondsPerSecond = 1000;
constexpr unsigned kKeyFrameDistance = 600;
constexpr int kFastest = 8;  // libvpx's realtime speed: lossless holds the picture whatever the speed

// Rounds up, so a partial block at the edge counts: 350 pixels take 22 blocks.
int Blocks(int pixels) { return (pixels + kBlock - 1) / kBlock; }

}  // namespace

Vp9Video::~Vp9Video() {
  // codec_ may be destroyed only once its init has succeeded, which opened_ records.
  if (opened_) vpx_codec_destroy(&codec_);
  if (image_) vpx_img_free(image_);
}

std::string Vp9Video::Open(AVFormatContext* format, ClipShape shape) {
  format_ = format;
  shape_ = shape;
  vpx_codec_enc_cfg_t config;
  if (vpx_codec_enc_config_default(vpx_codec_vp9_cx(), &config, 0) != VPX_CODEC_OK) return "libvpx has no VP9 encoder";
  config.g_w = static_cast<unsigned>(shape.width);
  config.g_h = static_cast<unsigned>(shape.height);
  config.g_timebase = {1, kMillisecondsPerSecond};
  config.g_profile = 1;  // 4:4:4
  config.g_threads = 1;  // one core, and the same bytes every run
  // With no frames held back for lookahead, a picture's packet comes out of the same Pass that
  // encodes it.
  config.g_lag_in_frames = 0;
  config.rc_end_usage = VPX_Q;
  config.kf_max_dist = kKeyFrameDistance;
  if (vpx_codec_enc_init(&codec_, vpx_codec_vp9_cx(), &config, 0) != VPX_CODEC_OK) {
    return std::string("cannot open libvpx's VP9 encoder: ") + vpx_codec_error(&codec_);
  }
  opened_ = true;
  vpx_codec_control(&codec_, VP9E_SET_LOSSLESS, 1);
  vpx_codec_control(&codec_, VP8E_SET_CPUUSED, kFastest);
  // VP9 allows sRGB only in the profiles with 4:4:4, hence profile 1 above.
  vpx_codec_control(&codec_, VP9E_SET_COLOR_SPACE, VPX_CS_SRGB);
  vpx_codec_control(&codec_, VP9E_SET_COLOR_RANGE, VPX_CR_FULL_RANGE);
  vpx_codec_control(&codec_, VP8E_SET_ENABLEAUTOALTREF, 0);
  vpx_codec_control(&codec_, VP9E_SET_ROW_MT, 0);
  vpx_codec_control(&codec_, VP9E_SET_TILE_COLUMNS, 0);
  image_ = vpx_img_alloc(nullptr, VPX_IMG_FMT_I444, config.g_w, config.g_h, 1);
  stream_ = avformat_new_stream(format, nullptr);
  if (!image_ || !stream_) return AvError(AVERROR(ENOMEM));
  active_.assign(static_cast<std::size_t>(Blocks(shape.width) * Blocks(shape.height)), 1);
  AVCodecParameters& p = *stream_->codecpar;
  // No libavcodec encoder stands behind this stream, so its parameters are filled in by hand and
  // have to agree with the configuration above.
  p.codec_type = AVMEDIA_TYPE_VIDEO;
  p.codec_id = AV_CODEC_ID_VP9;
  p.profile = FF_PROFILE_VP9_1;
  p.format = AV_PIX_FMT_GBRP;
  p.width = shape.width;
  p.height = shape.height;
  p.color_space = AVCOL_SPC_RGB;
  p.color_range = AVCOL_RANGE_JPEG;
  stream_->time_base = {1, kMillisecondsPerSecond};
  return {};
}

// Both pictures must have the clip's full size. Each pixel row is compared in pieces of up to 16
// pixels, and one difference marks the whole block.
void Vp9Video::MarkChangedBlocks(std::span<const Pixel> picture, std::span<const Pixel> before) {
  std::ranges::fill(active_, 0);
  const int columns = Blocks(shape_.width);
  for (int y = 0; y < shape_.height; ++y) {
    for (int x = 0; x < shape_.width; x += kBlock) {
      const auto at = static_cast<std::size_t>(y) * shape_.width + x;
      const auto count = static_cast<std::size_t>(std::min(kBlock, shape_.width - x));
      // With 45 columns, the pixel at x = 32, y = 20 belongs to block 1 * 45 + 2 = 47.
      std::uint8_t& block = active_[static_cast<std::size_t>((y / kBlock) * columns + x / kBlock)];
      if (!block && std::memcmp(&picture[at], &before[at], count * sizeof(Pixel)) != 0) block = 1;
    }
  }
}

std::string Vp9Video::Encode(std::span<const Pixel> picture, std::span<const Pixel> before, std::int64_t tick) {
  for (int y = 0; y < shape_.height; ++y) {
    // Rows are found by the stride, which libvpx may make larger than the width.
    std::uint8_t* green = image_->planes[VPX_PLANE_Y] + y * image_->stride[VPX_PLANE_Y];
    std::uint8_t* blue = image_->planes[VPX_PLANE_U] + y * image_->stride[VPX_PLANE_U];
    std::uint8_t* red = image_->planes[VPX_PLANE_V] + y * image_->stride[VPX_PLANE_V];
    for (int x = 0; x < shape_.width; ++x) {
      const Pixel p = picture[static_cast<std::size_t>(y) * shape_.width + x];
      // The casts keep the low byte: 0x112233 gives red 0x11, green 0x22 and blue 0x33.
      red[x] = static_cast<std::uint8_t>(p >> 16);
      green[x] = static_cast<std::uint8_t>(p >> 8);
      blue[x] = static_cast<std::uint8_t>(p);
    }
  }
  if (before.empty()) {
    std::ranges::fill(active_, 1);
  } else {
    MarkChangedBlocks(picture, before);
  }
  vpx_active_map_t map{active_.data(), static_cast<unsigned>(Blocks(shape_.height)),
                       static_cast<unsigned>(Blocks(shape_.width))};
  // libvpx refuses a map whose rows and columns differ from its own 16x16 grid.
  if (vpx_codec_control(&codec_, VP8E_SET_ACTIVEMAP, &map) != VPX_CODEC_OK) {
    return std::string("libvpx refused the active map: ") + vpx_codec_error(&codec_);
  }
  return Pass(image_, tick);
}

// The image (none: the end) to the encoder, and its packets to the muxer.
std::string Vp9Video::Pass(const vpx_image_t* image, std::int64_t tick) {
  if (vpx_codec_encode(&codec_, image, tick, 1, 0, VPX_DL_REALTIME) != VPX_CODEC_OK) {
    return std::string("the VP9 encoder failed: ") + vpx_codec_error(&codec_);
  }
  vpx_codec_iter_t iterator = nullptr;
  while (const vpx_codec_cx_pkt_t* out = vpx_codec_get_cx_data(&codec_, &iterator)) {
    if (out->kind != VPX_CODEC_CX_FRAME_PKT) continue;
    const AvPacket packet(av_packet_alloc());
    if (!packet || av_new_packet(packet.get(), static_cast<int>(out->data.frame.sz)) < 0) {
      return AvError(AVERROR(ENOMEM));
    }
    // Copied because libvpx reuses its buffer at the next encode, while the muxer may hold the
    // packet for interleaving.
    std::memcpy(packet->data, out->data.frame.buf, out->data.frame.sz);
    packet->pts = packet->dts = out->data.frame.pts;
    if (out->data.frame.flags & VPX_FRAME_IS_KEY) packet->flags |= AV_PKT_FLAG_KEY;
    // The muxer may have replaced the stream's time base when it wrote the header.
    av_packet_rescale_ts(packet.get(), AVRational{1, kMillisecondsPerSecond}, stream_->time_base);
    packet->stream_index = stream_->index;
    if (const int status = av_interleaved_write_frame(format_, packet.get()); status < 0) {
      return "cannot be written: " + AvError(status);
    }
  }
  return {};
}

std::string Vp9Video::Finish() { return Pass(nullptr, 0); }

}  // namespace vesk
