#include "frontends/terminal/kitty_picture.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "frontends/render/png_writer.h"

namespace vesk {
namespace {

// The protocol takes its data in chunks of at most 4096 bytes of base64.
constexpr std::size_t kChunk = 4096;

std::string Base64(std::string_view bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    unsigned v = 0;
    for (std::size_t k = 0; k < 3; ++k) v = v << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    for (std::size_t k = 0; k < 4; ++k) out += k <= n ? kDigits[(v >> (18 - 6 * k)) & 63] : '=';
  }
  return out;
}

// One command with its data, in chunks: the first carries `keys`, the others
// `more_keys` (the protocol wants a=f on each chunk of a frame's data).
void AppendCommand(std::string_view keys, std::string_view more_keys, std::string_view data, std::string& out) {
  const std::string encoded = Base64(data);
  for (std::size_t at = 0; at == 0 || at < encoded.size(); at += kChunk) {
    const bool last = at + kChunk >= encoded.size();
    out += "\x1b_G";
    out += at == 0 ? keys : more_keys;
    out += last ? ",m=0;" : ",m=1;";
    out += std::string_view(encoded).substr(at, kChunk);
    out += "\x1b\\";
  }
}

std::string Keys(const char* format, auto... values) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, format, values...);
  return buffer;
}

}  // namespace

std::string PngBytes(const ScaledPicture& picture, int first, int end) {
  const std::vector<Pixel> palette = ColoursOf(picture, first, end);
  std::string bytes;
  PngWriter png(bytes, picture.Width(), end - first, palette, IndexBitsFor(palette.size()));
  std::vector<Pixel> line(static_cast<std::size_t>(picture.Width()));
  for (int y = first; y < end; ++y) {
    picture.Line(y, line);
    png.WritePixels(line);
  }
  return png.Finish() ? bytes : std::string();
}

std::string KittyPicture::DeleteBytes() { return Keys("\x1b_Ga=d,d=I,i=%d,q=2\x1b\\", kImageId); }

void KittyPicture::SendWhole(std::string& out) {
  // The cursor to the cell of the picture's corner; the image keeps it there (C=1).
  out += Keys("\x1b[%d;%dH", place_.row + 1, place_.column + 1);
  const std::string keys = Keys("a=T,f=100,i=%d,p=1,X=%d,Y=%d,C=1,q=2", kImageId, place_.x, place_.y);
  AppendCommand(keys, "q=2", PngBytes(Scaled(), 0, place_.height), out);
}

void KittyPicture::SendRows(RowSpan rows, std::string& out) {
  // An edit of the root frame (r=1) whose pixels replace those under them (X=1).
  const ScaledPicture picture = Scaled();
  const ScaledPicture::Lines lines = picture.LinesOf(rows);
  const std::string keys = Keys("a=f,r=1,i=%d,f=100,x=0,y=%d,X=1,q=2", kImageId, lines.first);
  AppendCommand(keys, "a=f,r=1,q=2", PngBytes(picture, lines.first, lines.end), out);
}

void KittyPicture::Encode(const FrameView& frame, const PixelPlacement& place, std::string& out) {
  if (place != place_) shown_.Forget();
  const bool whole = !shown_.Held();
  place_ = place;
  const std::vector<RowSpan> changed = shown_.Update(frame);
  if (whole) {
    SendWhole(out);
    return;
  }
  for (const RowSpan& rows : changed) SendRows(rows, out);
}

}  // namespace vesk
