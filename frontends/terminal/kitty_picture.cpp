#include "frontends/terminal/kitty_picture.h"

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <span>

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
    // n input bytes give n + 1 digits, and '=' fills the group of four: the single byte 77 becomes
    // "TQ==".
    for (std::size_t k = 0; k < 4; ++k) out += k <= n ? kDigits[(v >> (18 - 6 * k)) & 63] : '=';
  }
  return out;
}

// One command with its data, in chunks: the first carries `keys`, the others
// `more_keys` (the protocol wants a=f on each chunk of a frame's data).
void AppendCommand(std::string_view keys, std::string_view more_keys, std::string_view data, std::string& out) {
  const std::string encoded = Base64(data);
  // The test for at == 0 lets empty data still produce one closing chunk. As kChunk is a multiple
  // of 4, no base64 group is split: 5000 characters go as 4096 with m=1, then 904 with m=0.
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
  // Text beyond 127 characters would be cut silently, so this suits only short key lists.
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

std::string KittyPicture::DeleteBytes() {
  std::string out;
  for (int id = kFirstId; id < kFirstId + kStrips; ++id) out += Keys("\x1b_Ga=d,d=I,i=%d,q=2\x1b\\", id);
  return out;
}

void KittyPicture::Forget() {
  shown_.Forget();
  strips_ = {};
  shown_at_.fill(-1);
}

KittyPicture::StripKey KittyPicture::KeyOf(int row) const {
  const int top = TopOf(row), end = TopOf(row + 1), height = place_.height;
  const int first = top * kPictureHeight / height;
  const int last = std::min((end * kPictureHeight + height - 1) / height, kPictureHeight);
  const auto source = std::span(shown_.Pixels()).subspan(static_cast<std::size_t>(first * kPictureWidth),
                                                          static_cast<std::size_t>((last - first) * kPictureWidth));
  return {top * kPictureHeight - first * height, end - top, {source.begin(), source.end()}};
}

// The strip shown longest ago among those this frame leaves free.
int KittyPicture::SpareStrip(const std::array<bool, kStrips>& taken) const {
  int spare = -1;
  for (int s = 0; s < kStrips; ++s) {
    if (!taken[s] && (spare < 0 || strips_[s].last_shown < strips_[spare].last_shown)) spare = s;
  }
  return spare;
}

// The cursor to the cell of the row's first line; the strip keeps it there (C=1).
void KittyPicture::MoveTo(int row, int cell_height, std::string& out) const {
  out += Keys("\x1b[%d;%dH", place_.row + (place_.y + TopOf(row)) / cell_height + 1, place_.column + 1);
}

std::string KittyPicture::PlaceKeys(int strip, int row, int cell_height) const {
  const int line = place_.y + TopOf(row);
  std::string keys = Keys("i=%d,p=1", kFirstId + strip);
  if (place_.x != 0) keys += Keys(",X=%d", place_.x);
  if (line % cell_height != 0) keys += Keys(",Y=%d", line % cell_height);
  return keys + ",C=1,q=2";
}

void KittyPicture::Encode(const FrameView& frame, const PixelPlacement& place, int cell_height, std::string& out) {
  if (place != place_ && shown_.Held()) {
    out += DeleteBytes();
    Forget();
  }
  place_ = place;
  if (shown_.Update(frame).empty()) return;
  ++frames_;
  std::array<StripKey, kRows> keys;
  for (int r = 0; r < kRows; ++r) keys[r] = KeyOf(r);
  std::array<int, kRows> next;
  next.fill(-1);
  std::array<bool, kStrips> taken{};
  // A row that looks as it did keeps its strip.
  for (int r = 0; r < kRows; ++r) {
    if (shown_at_[r] >= 0 && strips_[shown_at_[r]].key == keys[r]) taken[next[r] = shown_at_[r]] = true;
  }
  // A row whose pixels a free strip holds shows that strip, moved there (one
  // placement an image, p=1, so placing it again moves it).
  for (int r = 0; r < kRows; ++r) {
    if (next[r] >= 0) continue;
    for (int s = 0; s < kStrips && next[r] < 0; ++s) {
      if (taken[s] || strips_[s].key != keys[r]) continue;
      taken[next[r] = s] = true;
      MoveTo(r, cell_height, out);
      out += "\x1b_Ga=p," + PlaceKeys(s, r, cell_height) + "\x1b\\";
    }
  }
  // The other rows are sent into spare strips: new data under an id replaces
  // that image and its placement.
  const ScaledPicture picture = Scaled();
  for (int r = 0; r < kRows; ++r) {
    if (next[r] >= 0) continue;
    const int s = SpareStrip(taken);
    taken[next[r] = s] = true;
    strips_[s].key = std::move(keys[r]);
    MoveTo(r, cell_height, out);
    AppendCommand("a=T,f=100," + PlaceKeys(s, r, cell_height), "q=2", PngBytes(picture, TopOf(r), TopOf(r + 1)), out);
  }
  // A strip shown before and by no row now leaves the screen; its data stays.
  for (int r = 0; r < kRows; ++r) {
    const int s = shown_at_[r];
    if (s >= 0 && !taken[s]) out += Keys("\x1b_Ga=d,d=i,i=%d,q=2\x1b\\", kFirstId + s);
  }
  for (const int s : next) strips_[s].last_shown = frames_;
  shown_at_ = next;
}

}  // namespace vesk
