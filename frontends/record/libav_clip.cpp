// The clip on libavformat and libavcodec: VP9 through libvpx itself (vp9_video.h),
// lossless in planar RGB (YUV would round the colours); the sound as Opus in
// WebM, which takes no lossless sound, and as FLAC in Matroska; GIF with each
// picture's own palette; APNG in RGB. Every encoder runs on one thread with nothing in the file that
// changes from run to run, so one run's clip is the next one's byte for byte.
// Each picture goes into the file as soon as no later retrace of its tick can
// replace it, so that a screen that stays for minutes holds nothing back (the
// muxer would write the sound ahead of it); the last one's length is the end's.
// State: the output and its streams, the last picture encoded, and the one that
// a later retrace in the same tick may still replace.
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

extern "C" {
#include <libavutil/opt.h>
}

#include "frontends/record/clip.h"
#include "frontends/record/clip_formats.h"
#include "frontends/record/libav_parts.h"
#include "frontends/record/libav_sound.h"
#include "frontends/record/vp9_video.h"
#include "frontends/render/png_writer.h"

namespace vesk {
namespace {

struct KindCodecs {
  ClipKind kind;
  const char* muxer;
  const char* video;  // libavcodec's encoder; nullptr: VP9 through libvpx
  AVPixelFormat pixels;  // libavcodec's encoder's
  const char* sound;  // nullptr: a kind without sound
};
constexpr std::array<KindCodecs, 4> kKindCodecs{{
    {ClipKind::WebM, "webm", nullptr, AV_PIX_FMT_NONE, "libopus"},
    {ClipKind::Matroska, "matroska", nullptr, AV_PIX_FMT_NONE, "flac"},
    {ClipKind::Gif, "gif", "gif", AV_PIX_FMT_PAL8, nullptr},
    {ClipKind::Apng, "apng", "apng", AV_PIX_FMT_RGB24, nullptr},
}};

// Options by name, as libav takes them.
struct Option {
  const char* name;
  const char* value;
};
// Short loops play on and on.
constexpr std::array<Option, 2> kLoopOptions{{{"loop", "0"}, {"plays", "0"}}};

AVDictionary* Dictionary(std::span<const Option> options) {
  AVDictionary* dictionary = nullptr;
  for (const auto& option : options) av_dict_set(&dictionary, option.name, option.value, 0);
  return dictionary;
}

std::uint8_t Red(Pixel p) { return static_cast<std::uint8_t>(p >> 16); }
std::uint8_t Green(Pixel p) { return static_cast<std::uint8_t>(p >> 8); }
std::uint8_t Blue(Pixel p) { return static_cast<std::uint8_t>(p); }

// One row of the picture into line y of the frame, in each pixel format the
// kinds take.
void PackedRow(AVFrame& frame, int y, std::span<const Pixel> row, const std::vector<Pixel>&) {
  std::uint8_t* line = frame.data[0] + y * frame.linesize[0];
  for (const Pixel p : row) {
    *line++ = Red(p);
    *line++ = Green(p);
    *line++ = Blue(p);
  }
}

void IndexedRow(AVFrame& frame, int y, std::span<const Pixel> row, const std::vector<Pixel>& palette) {
  std::uint8_t* line = frame.data[0] + y * frame.linesize[0];
  for (std::size_t x = 0; x < row.size(); ++x) {
    line[x] = static_cast<std::uint8_t>(std::ranges::lower_bound(palette, row[x]) - palette.begin());
  }
}

// The picture into the frame in the frame's pixel format; false when a GIF's
// picture has more colours than its palette holds.
bool FillFrame(AVFrame& frame, std::span<const Pixel> picture) {
  const auto width = static_cast<std::size_t>(frame.width);
  std::vector<Pixel> palette;
  auto write_row = PackedRow;
  if (frame.format == AV_PIX_FMT_PAL8) {
    PaletteGatherer gathered;
    gathered.Add(picture);
    palette = gathered.Palette();
    if (palette.empty()) return false;
    auto* entries = reinterpret_cast<std::uint32_t*>(frame.data[1]);
    std::fill_n(entries, 256, 0xFF000000u);  // opaque: GIF takes no entry for transparency
    for (std::size_t i = 0; i < palette.size(); ++i) entries[i] = 0xFF000000u | palette[i];
    write_row = IndexedRow;
  }
  for (int y = 0; y < frame.height; ++y) {
    write_row(frame, y, picture.subspan(static_cast<std::size_t>(y) * width, width), palette);
  }
  return true;
}

struct Picture {
  std::vector<Pixel> pixels;
  std::int64_t tick = 0;
  bool present = false;
};

class LibavClip : public Clip {
 public:
  LibavClip(const ClipFormat& format, const KindCodecs& codecs) : format_(format), codecs_(codecs) {}

  std::string Open(const std::filesystem::path& path, ClipShape shape);
  void Show(std::span<const Pixel> picture, std::int64_t frame) override;
  void Hear(std::span<const std::int16_t> stereo, int rate_hz, std::int64_t first) override;
  std::string Finish(std::int64_t end_frame) override;

 private:
  std::string OpenVideo(ClipShape shape);
  std::string OpenMuxer();
  // The waiting picture is the one at its tick for good: into the video, unless
  // it is the shown one again.
  void Settle();
  // The shown picture into the video; `before`: the one it follows, if any.
  std::string EncodeShown(std::span<const Pixel> before);
  // GIF's and APNG's muxers take the last picture's time as an option: it has
  // no later one to count from.
  void SetLastDelay(std::int64_t ticks);
  void Note(std::string failure) {
    if (failure_.empty()) failure_ = std::move(failure);
  }

  const ClipFormat& format_;
  const KindCodecs& codecs_;
  AvFileOutput output_;
  EncodedStream video_;  // GIF and APNG
  AvFrame frame_;
  std::unique_ptr<Vp9Video> vp9_;
  std::unique_ptr<ClipSound> sound_;
  Picture shown_;    // the last picture encoded
  Picture waiting_;  // a later retrace of the same tick may replace it
  std::string failure_;
};

std::string LibavClip::Open(const std::filesystem::path& path, ClipShape shape) {
  if (auto failure = output_.Open(path, codecs_.muxer); !failure.empty()) return failure;
  if (codecs_.video) {
    if (auto failure = OpenVideo(shape); !failure.empty()) return failure;
  } else {
    vp9_ = std::make_unique<Vp9Video>();
    if (auto failure = vp9_->Open(output_.Format(), shape); !failure.empty()) return failure;
  }
  if (codecs_.sound) {
    sound_ = std::make_unique<ClipSound>();
    if (auto failure = sound_->Open(output_.Format(), codecs_.sound); !failure.empty()) return failure;
  }
  return OpenMuxer();
}

std::string LibavClip::OpenVideo(ClipShape shape) {
  const AVCodec* codec = avcodec_find_encoder_by_name(codecs_.video);
  if (!codec) return std::string("no ") + codecs_.video + " encoder in this libavcodec";
  video_.codec.reset(avcodec_alloc_context3(codec));
  video_.stream = avformat_new_stream(output_.Format(), nullptr);
  frame_.reset(av_frame_alloc());
  if (!video_.codec || !video_.stream || !frame_) return AvError(AVERROR(ENOMEM));
  AVCodecContext& c = *video_.codec;
  c.width = shape.width;
  c.height = shape.height;
  c.pix_fmt = codecs_.pixels;
  c.time_base = {1, static_cast<int>(1'000'000'000 / format_.tick)};
  c.thread_count = 1;
  c.flags |= AV_CODEC_FLAG_BITEXACT;
  if (output_.Format()->oformat->flags & AVFMT_GLOBALHEADER) c.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  const int status = avcodec_open2(&c, codec, nullptr);
  if (status < 0) return std::string("cannot open the ") + codecs_.video + " encoder: " + AvError(status);
  avcodec_parameters_from_context(video_.stream->codecpar, &c);
  video_.stream->time_base = c.time_base;
  frame_->format = c.pix_fmt;
  frame_->width = c.width;
  frame_->height = c.height;
  if (const int got = av_frame_get_buffer(frame_.get(), 0); got < 0) return AvError(got);
  return {};
}

std::string LibavClip::OpenMuxer() {
  AVDictionary* options = Dictionary(kLoopOptions);
  // Options a muxer does not know stay in the dictionary, unused.
  const int status = avformat_write_header(output_.Format(), &options);
  av_dict_free(&options);
  if (status < 0) return "cannot be written: " + AvError(status);
  return {};
}

void LibavClip::Show(std::span<const Pixel> picture, std::int64_t frame) {
  if (!failure_.empty()) return;
  if (sound_) Note(sound_->FillTo(frame * kRetracePeriod));
  const std::int64_t tick = TickOfFrame(frame, format_.tick);
  if (waiting_.present && tick > waiting_.tick) Settle();
  waiting_.pixels.assign(picture.begin(), picture.end());
  waiting_.tick = tick;
  waiting_.present = true;
}

void LibavClip::Settle() {
  waiting_.present = false;
  if (shown_.present && shown_.pixels == waiting_.pixels) return;
  const bool follows = shown_.present;
  std::swap(shown_, waiting_);
  shown_.present = true;
  Note(EncodeShown(follows ? std::span<const Pixel>(waiting_.pixels) : std::span<const Pixel>()));
}

std::string LibavClip::EncodeShown(std::span<const Pixel> before) {
  if (vp9_) return vp9_->Encode(shown_.pixels, before, shown_.tick);
  if (const int status = av_frame_make_writable(frame_.get()); status < 0) return AvError(status);
  if (!FillFrame(*frame_, shown_.pixels)) return "a picture has more colours than a GIF's palette holds";
  frame_->pts = shown_.tick;
  return Encode(output_.Format(), video_, frame_.get());
}

void LibavClip::Hear(std::span<const std::int16_t> stereo, int rate_hz, std::int64_t first) {
  if (sound_ && failure_.empty()) Note(sound_->Hear(stereo, rate_hz, first));
}

void LibavClip::SetLastDelay(std::int64_t ticks) {
  void* muxer = output_.Format()->priv_data;
  const Nanos lasting = ticks * format_.tick;
  if (format_.kind == ClipKind::Gif) av_opt_set_int(muxer, "final_delay", lasting / (10 * kMillisecond), 0);
  if (format_.kind == ClipKind::Apng) {
    av_opt_set_q(muxer, "final_delay", AVRational{static_cast<int>(lasting / kMillisecond), 1000}, 0);
  }
}

std::string LibavClip::Finish(std::int64_t end_frame) {
  const std::int64_t end_tick = TickOfFrame(end_frame, format_.tick);
  if (waiting_.present && waiting_.tick < end_tick) Settle();
  if (shown_.present) SetLastDelay(end_tick - shown_.tick);
  if (sound_ && failure_.empty()) Note(sound_->Finish(end_frame * kRetracePeriod));
  if (failure_.empty()) Note(vp9_ ? vp9_->Finish() : Encode(output_.Format(), video_, nullptr));
  if (failure_.empty()) {
    if (const int status = av_write_trailer(output_.Format()); status < 0) Note("cannot be written: " + AvError(status));
  }
  if (failure_.empty()) {
    if (const int error = output_.Commit()) Note(std::string("cannot be written: ") + std::strerror(error));
  }
  return failure_;
}

}  // namespace

std::unique_ptr<Clip> OpenClip(const std::filesystem::path& path, ClipShape shape, std::string& error) {
  const ClipFormat* format = ClipFormatOf(path);
  if (!format) {
    error = "a clip's name ends in " + ClipExtensions();
    return nullptr;
  }
  const auto& codecs = *std::ranges::find(kKindCodecs, format->kind, &KindCodecs::kind);
  av_log_set_level(AV_LOG_ERROR);
  auto clip = std::make_unique<LibavClip>(*format, codecs);
  error = clip->Open(path, shape);
  if (!error.empty()) return nullptr;
  return clip;
}

}  // namespace vesk
