// The pieces of libavformat and libavcodec a clip is made of, each owned by a
// smart pointer, and the file they write: libavformat's output on the reader's
// safe write (platform/os/replacing_file.h), written at a position libavformat seeks
// to, so a muxer can go back and fill in its lengths. State of the output: the
// temporary file, the position, the size and the first error of a write.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/os/replacing_file.h"

namespace vesk {

template <auto Free>
struct AvDeleter {
  template <typename T>
  void operator()(T* p) const {
    Free(&p);
  }
};
using CodecContext = std::unique_ptr<AVCodecContext, AvDeleter<avcodec_free_context>>;
using AvFrame = std::unique_ptr<AVFrame, AvDeleter<av_frame_free>>;
using AvPacket = std::unique_ptr<AVPacket, AvDeleter<av_packet_free>>;

// What libav's error number means.
std::string AvError(int error);

// An encoder and the stream its packets go into.
struct EncodedStream {
  CodecContext codec;
  AVStream* stream = nullptr;
};

// Hands `frame` to the stream's encoder (nullptr: the end, the encoder emptied)
// and every packet it gives back to the muxer, in the stream's time. Returns
// what failed, or nothing.
std::string Encode(AVFormatContext* format, EncodedStream& out, const AVFrame* frame);

// An AVFormatContext writing through a ReplacingFile.
class AvFileOutput {
 public:
  AvFileOutput() = default;
  ~AvFileOutput();
  AvFileOutput(const AvFileOutput&) = delete;
  AvFileOutput& operator=(const AvFileOutput&) = delete;

  // Makes the temporary file beside `target` and a muxer `muxer` on it; returns
  // what failed, or nothing.
  std::string Open(const std::filesystem::path& target, const char* muxer);
  AVFormatContext* Format() const { return format_; }
  // The errno of the first write that failed, 0 when none did.
  int WriteError() const { return write_error_; }
  // The file in its name's place: an errno, 0 for success.
  int Commit();

 private:
  static int WritePacket(void* opaque, std::uint8_t* bytes, int size);
  static std::int64_t Seek(void* opaque, std::int64_t offset, int whence);

  ReplacingFile file_;
  AVFormatContext* format_ = nullptr;
  std::int64_t position_ = 0;
  std::int64_t size_ = 0;
  int write_error_ = 0;
};

}  // namespace vesk
