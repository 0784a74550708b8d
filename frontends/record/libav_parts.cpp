/*
 * Carries frames through an encoder into a muxer, and the muxer's bytes into a replacing file.
 * Encode drains the encoder after each frame; libavformat buffers what it writes and calls
 * WritePacket and Seek, which share the position, the size and the first write error. Open comes
 * before anything else, and Commit after the trailer is written.
 */
#include "frontends/record/libav_parts.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <span>

namespace vesk {
namespace {

constexpr int kBufferBytes = 1 << 16;

}  // namespace

std::string AvError(int error) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(error, text, sizeof text);
  return text;
}

std::string Encode(AVFormatContext* format, EncodedStream& out, const AVFrame* frame) {
  int status = avcodec_send_frame(out.codec.get(), frame);
  if (status < 0) return "the encoder refused a frame: " + AvError(status);
  const AvPacket packet(av_packet_alloc());
  if (!packet) return AvError(AVERROR(ENOMEM));
  // One frame may give no packet or several. The write takes over the packet's reference and
  // leaves it blank for the next round.
  while ((status = avcodec_receive_packet(out.codec.get(), packet.get())) == 0) {
    av_packet_rescale_ts(packet.get(), out.codec->time_base, out.stream->time_base);
    packet->stream_index = out.stream->index;
    status = av_interleaved_write_frame(format, packet.get());
    if (status < 0) return "cannot be written: " + AvError(status);
  }
  // EAGAIN means the encoder wants another frame, EOF that it is empty after the null one; both
  // are normal ends.
  if (status != AVERROR(EAGAIN) && status != AVERROR_EOF) return "the encoder failed: " + AvError(status);
  return {};
}

AvFileOutput::~AvFileOutput() {
  if (!format_) return;
  if (format_->pb) {
    // The buffer is freed through pb, not a kept pointer, because libavformat may have replaced
    // it; freeing the context does not free it.
    av_freep(&format_->pb->buffer);
    avio_context_free(&format_->pb);
  }
  avformat_free_context(format_);
}

std::string AvFileOutput::Open(const std::filesystem::path& target, const char* muxer) {
  if (const int error = file_.Create(target)) return std::strerror(error);
  if (avformat_alloc_output_context2(&format_, nullptr, muxer, nullptr) < 0 || !format_) {
    return std::string("no ") + muxer + " muxer in this libavformat";
  }
  auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferBytes));
  format_->pb = avio_alloc_context(buffer, kBufferBytes, 1, this, nullptr, &AvFileOutput::WritePacket,
                                   &AvFileOutput::Seek);
  if (!format_->pb) {
    av_free(buffer);
    return AvError(AVERROR(ENOMEM));
  }
  format_->pb->seekable = AVIO_SEEKABLE_NORMAL;
  // Nothing that changes from run to run (a muxer's random identifiers, versions).
  format_->flags |= AVFMT_FLAG_BITEXACT;
  return {};
}

int AvFileOutput::Commit() {
  // The flush comes first: it can still call WritePacket, and so set the error tested next.
  avio_flush(format_->pb);
  if (write_error_) return write_error_;
  if (format_->pb->error) return EIO;
  return file_.Commit();
}

int AvFileOutput::WritePacket(void* opaque, std::uint8_t* bytes, int size) {
  auto& out = *static_cast<AvFileOutput*>(opaque);
  // After one failure nothing more is written, so the first errno is the one Commit returns.
  if (out.write_error_) return AVERROR(out.write_error_);
  out.write_error_ = out.file_.WriteAt(out.position_, std::span<const std::uint8_t>(bytes, static_cast<std::size_t>(size)));
  if (out.write_error_) return AVERROR(out.write_error_);
  out.position_ += size;
  // Going back does not shrink the size: after 1000 bytes, a seek to 40 and a write of 8 leave
  // position 48, size 1000.
  out.size_ = std::max(out.size_, out.position_);
  return size;
}

std::int64_t AvFileOutput::Seek(void* opaque, std::int64_t offset, int whence) {
  auto& out = *static_cast<AvFileOutput*>(opaque);
  switch (whence & ~AVSEEK_FORCE) {
    // A question about the size, not a move: the position stays.
    case AVSEEK_SIZE: return out.size_;
    case SEEK_SET: out.position_ = offset; break;
    case SEEK_CUR: out.position_ += offset; break;
    case SEEK_END: out.position_ = out.size_ + offset; break;
    default: return AVERROR(EINVAL);
  }
  return out.position_;
}

}  // namespace vesk
