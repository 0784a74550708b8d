// The picture shrunk below 1x: each pixel the average of the source area it
// covers (checked against an area average worked out in floating point), so
// that no one-pixel stroke is lost wherever it falls; and the lines a text
// row's change reaches, no more and no fewer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "frontends/terminal/scaled_picture.h"

namespace vesk {
namespace {

std::vector<Pixel> NoisyPicture() {
  std::srand(7);
  std::vector<Pixel> picture(kPictureWidth * kPictureHeight);
  for (Pixel& p : picture) p = static_cast<Pixel>(std::rand()) & 0xFFFFFF;
  return picture;
}

// Component `k` of output pixel (x, y) as the overlap-weighted mean of the source.
double AreaAverage(const std::vector<Pixel>& picture, int width, int height, int x, int y, int k) {
  const double sx = double(kPictureWidth) / width, sy = double(kPictureHeight) / height;
  double sum = 0;
  for (int j = int(y * sy); j < kPictureHeight && j < (y + 1) * sy; ++j) {
    const double h = std::min<double>(j + 1, (y + 1) * sy) - std::max<double>(j, y * sy);
    for (int i = int(x * sx); i < kPictureWidth && i < (x + 1) * sx; ++i) {
      const double w = std::min<double>(i + 1, (x + 1) * sx) - std::max<double>(i, x * sx);
      sum += w * h * double(picture[j * kPictureWidth + i] >> (8 * k) & 0xFF);
    }
  }
  return sum / (sx * sy);
}

struct Size {
  int width, height;
};
constexpr Size kShrinks[] = {{639, 355}, {719, 399}, {360, 200}};

TEST(ScaledPicture, AShrunkPixelIsTheAverageOfTheAreaItCovers) {
  const std::vector<Pixel> picture = NoisyPicture();
  for (const Size size : kShrinks) {
    const ScaledPicture scaled(picture, size.width, size.height);
    std::vector<Pixel> line(static_cast<std::size_t>(size.width));
    int wrong = 0;
    for (int y = 0; y < size.height; y += 7) {
      scaled.Line(y, line);
      for (int x = 0; x < size.width; ++x) {
        for (int k = 0; k < 3; ++k) {
          const double expected = AreaAverage(picture, size.width, size.height, x, y, k);
          if (std::abs(double(line[x] >> (8 * k) & 0xFF) - expected) > 0.51) ++wrong;
        }
      }
    }
    EXPECT_EQ(wrong, 0) << size.width << " x " << size.height;
  }
}

TEST(ScaledPicture, NoOnePixelStrokeIsLostWhereverItFalls) {
  std::vector<Pixel> picture(kPictureWidth * kPictureHeight);
  for (const Size size : kShrinks) {
    std::vector<Pixel> line(static_cast<std::size_t>(size.width));
    for (const bool across : {false, true}) {  // a stroke down a column, or along a line
      const int strokes = across ? kPictureHeight : kPictureWidth;
      int lost = 0;
      for (int at = 0; at < strokes; ++at) {
        auto stroke = [&](Pixel colour) {
          for (int i = 0; i < (across ? kPictureWidth : kPictureHeight); ++i) {
            picture[across ? at * kPictureWidth + i : i * kPictureWidth + at] = colour;
          }
        };
        stroke(0xFFFFFF);
        const ScaledPicture scaled(picture, size.width, size.height);
        // The lines the stroke can reach: one down the middle, or those about its line.
        const int near = at * size.height / kPictureHeight;
        Pixel brightest = 0;
        for (int y = across ? std::max(near - 1, 0) : size.height / 2;
             y < (across ? std::min(near + 2, size.height) : size.height / 2 + 1); ++y) {
          scaled.Line(y, line);
          for (const Pixel p : line) brightest = std::max(brightest, p & 0xFF);
        }
        stroke(0);
        // At half size a stroke that straddles two pixels is a quarter of each.
        if (brightest < 0x3F) ++lost;
      }
      EXPECT_EQ(lost, 0) << size.width << " x " << size.height << (across ? " across" : " down");
    }
  }
}

TEST(ScaledPicture, ARowsLinesAreThoseItsChangeReaches) {
  for (const Size size : {Size{720, 400}, Size{1440, 800}, kShrinks[0], kShrinks[1], kShrinks[2]}) {
    const std::vector<Pixel> before(kPictureWidth * kPictureHeight);
    std::vector<Pixel> line_before(static_cast<std::size_t>(size.width)), line_after(line_before.size());
    const ScaledPicture old_picture(before, size.width, size.height);
    for (int row = 0; row < kRows; ++row) {
      std::vector<Pixel> after = before;
      std::fill(after.begin() + row * kCellHeight * kPictureWidth, after.begin() + (row + 1) * kCellHeight * kPictureWidth,
                0xFFFFFF);
      const ScaledPicture new_picture(after, size.width, size.height);
      int first = -1, end = -1;
      for (int y = 0; y < size.height; ++y) {
        old_picture.Line(y, line_before);
        new_picture.Line(y, line_after);
        if (line_before == line_after) continue;
        if (first < 0) first = y;
        end = y + 1;
      }
      const ScaledPicture::Lines lines = new_picture.LinesOf({row, row + 1});
      EXPECT_EQ(lines.first, first) << size.width << " x " << size.height << ", row " << row;
      EXPECT_EQ(lines.end, end) << size.width << " x " << size.height << ", row " << row;
    }
  }
}

}  // namespace
}  // namespace vesk
