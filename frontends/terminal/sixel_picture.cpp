#include "frontends/terminal/sixel_picture.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace vesk {
namespace {

// 0-255 as sixel's 0-100 per cent.
int Percent(unsigned v) { return static_cast<int>((v * 100 + 127) / 255); }

// A run of one sixel character: repeated with !N where that is shorter.
void AppendRun(char c, int count, std::string& out) {
  if (count > 3) {
    out += '!' + std::to_string(count) + c;
  } else {
    out.append(static_cast<std::size_t>(count), c);
  }
}

void AppendRegisters(const std::vector<Pixel>& palette, std::string& out) {
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const Pixel p = palette[i];
    // Appended piece by piece: GCC 12 warns falsely on a literal put before a temporary string.
    out += '#';
    out += std::to_string(i);
    out += ";2;";
    out += std::to_string(Percent(p >> 16 & 0xFF));
    out += ';';
    out += std::to_string(Percent(p >> 8 & 0xFF));
    out += ';';
    out += std::to_string(Percent(p & 0xFF));
  }
}

// One colour's sixels of a band, its trailing blanks left out.
void AppendColourRow(std::span<const std::uint8_t> bits, std::string& out) {
  std::size_t end = bits.size();
  while (end > 0 && bits[end - 1] == 0) --end;
  for (std::size_t x = 0; x < end;) {
    std::size_t run = 1;
    while (x + run < end && bits[x + run] == bits[x]) ++run;
    AppendRun(static_cast<char>(63 + bits[x]), static_cast<int>(run), out);
    x += run;
  }
}

int SquaredDistance(Pixel a, Pixel b) {
  int sum = 0;
  for (int k = 0; k < 3; ++k) {
    const int d = static_cast<int>(a >> (8 * k) & 0xFF) - static_cast<int>(b >> (8 * k) & 0xFF);
    sum += d * d;
  }
  return sum;
}

// The colour registers of lines first to end - 1: their colours, or where they
// are more than 256 (a shrink's averages), the 256 most frequent (the solid
// areas, and so the text colours, among them) with every other colour drawn
// in the nearest of those.
class Registers {
 public:
  Registers(const ScaledPicture& picture, int first, int end) : colours_(ColoursOf(picture, first, end)) {
    if (colours_.empty()) KeepTheMostFrequent(picture, first, end);
  }
  const std::vector<Pixel>& Colours() const { return colours_; }
  std::size_t IndexOf(Pixel p) const {
    if (const auto nearest = drawn_as_.find(p); nearest != drawn_as_.end()) return nearest->second;
    return static_cast<std::size_t>(std::ranges::lower_bound(colours_, p) - colours_.begin());
  }

 private:
  void KeepTheMostFrequent(const ScaledPicture& picture, int first, int end);

  std::vector<Pixel> colours_;  // sorted
  std::unordered_map<Pixel, std::size_t> drawn_as_;  // the colours not kept, as the index of their nearest
};

void Registers::KeepTheMostFrequent(const ScaledPicture& picture, int first, int end) {
  std::map<Pixel, int> count;
  std::vector<Pixel> line(static_cast<std::size_t>(picture.Width()));
  for (int y = first; y < end; ++y) {
    picture.Line(y, line);
    for (const Pixel p : line) ++count[p];
  }
  std::vector<std::pair<int, Pixel>> by_count;
  for (const auto& [colour, n] : count) by_count.emplace_back(-n, colour);
  std::ranges::sort(by_count);
  constexpr std::size_t kRegisters = 256;
  for (std::size_t i = 0; i < kRegisters; ++i) colours_.push_back(by_count[i].second);
  std::ranges::sort(colours_);
  for (std::size_t i = kRegisters; i < by_count.size(); ++i) {
    const Pixel p = by_count[i].second;
    const auto nearest = std::ranges::min_element(colours_, {}, [p](Pixel c) { return SquaredDistance(c, p); });
    drawn_as_[p] = static_cast<std::size_t>(nearest - colours_.begin());
  }
}

}  // namespace

std::string SixelBytes(const ScaledPicture& picture, int first_line, int end_line) {
  const Registers registers(picture, first_line, end_line);
  const std::vector<Pixel>& palette = registers.Colours();
  const int width = picture.Width(), height = end_line - first_line;
  const auto row_of = [width](std::size_t colour) { return colour * static_cast<std::size_t>(width); };
  // P2 = 1: pixels no colour is given keep what is under them.
  std::string out = "\x1bP0;1;0q\"1;1;" + std::to_string(width) + ";" + std::to_string(height);
  AppendRegisters(palette, out);
  std::vector<Pixel> line(static_cast<std::size_t>(width));
  std::vector<std::uint8_t> bits(row_of(palette.size()));  // each colour's sixels across the band
  std::vector<bool> used(palette.size());
  for (int top = 0; top < height; top += 6) {
    for (int k = 0; k < 6 && top + k < height; ++k) {
      picture.Line(first_line + top + k, line);
      Pixel last = ~Pixel{0};
      std::size_t colour = 0;
      for (std::size_t x = 0; x < line.size(); ++x) {
        if (line[x] != last) {
          last = line[x];
          colour = registers.IndexOf(last);
        }
        bits[row_of(colour) + x] = static_cast<std::uint8_t>(bits[row_of(colour) + x] | 1 << k);
        used[colour] = true;
      }
    }
    bool first = true;
    for (std::size_t c = 0; c < palette.size(); ++c) {
      if (!used[c]) continue;
      if (!first) out += '$';  // back to the start of this band for the next colour
      first = false;
      out += '#';
      out += std::to_string(c);
      const std::span<std::uint8_t> row(bits.data() + row_of(c), static_cast<std::size_t>(width));
      AppendColourRow(row, out);
      std::ranges::fill(row, 0);
      used[c] = false;
    }
    out += '-';
  }
  return out + "\x1b\\";
}

void SixelPicture::Draw(int first_line, int end_line, int row, std::string& out) const {
  // The cursor stays beside the image's last line (8452), so an image that ends
  // at the screen's foot does not scroll it.
  out += "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(place_.column + 1) + "H\x1b[?8452h";
  out += SixelBytes(ScaledPicture(shown_.Pixels(), place_.width, place_.height), first_line, end_line);
  out += "\x1b[?8452l";
}

void SixelPicture::Encode(const FrameView& frame, const PixelPlacement& place, int cell_height, std::string& out) {
  if (place != place_) shown_.Forget();
  const bool whole = !shown_.Held();
  place_ = place;
  const std::vector<RowSpan> changed = shown_.Update(frame);
  if (whole) {
    Draw(0, place.height, place.row, out);
    return;
  }
  const ScaledPicture picture(shown_.Pixels(), place.width, place.height);
  for (const RowSpan& rows : changed) {
    // From the top of the terminal cell the band's first line falls in.
    const ScaledPicture::Lines lines = picture.LinesOf(rows);
    const int cell = lines.first / cell_height;
    Draw(cell * cell_height, lines.end, place.row + cell, out);
  }
}

}  // namespace vesk
