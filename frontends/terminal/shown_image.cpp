/*
 * Renders each frame into a scratch buffer and compares it, one text row's pixels at a time, with
 * the copy kept from before, updating that copy where they differ.
 */
#include "frontends/terminal/shown_image.h"

#include <algorithm>

namespace vesk {
namespace {

constexpr std::size_t kRowPixels = kPictureWidth * kCellHeight;

}  // namespace

std::vector<RowSpan> ShownImage::Update(const FrameView& frame) {
  next_.resize(static_cast<std::size_t>(kPictureWidth * kPictureHeight));
  RenderFrame(frame, next_);
  if (shown_.empty()) {
    // The swap leaves next_ empty, so the resize above must run on each call.
    shown_.swap(next_);
    return {RowSpan{0, kRows}};
  }
  auto row_changed = [&](int row) {
    return !std::equal(next_.begin() + row * kRowPixels, next_.begin() + (row + 1) * kRowPixels,
                       shown_.begin() + row * kRowPixels);
  };
  std::vector<RowSpan> changed;
  for (int row = 0; row < kRows;) {
    if (!row_changed(row)) {
      ++row;
      continue;
    }
    int end = row + 1;
    while (end < kRows && row_changed(end)) ++end;
    // Rows 3 and 4 changed give {3, 5}: end is exclusive.
    std::copy(next_.begin() + row * kRowPixels, next_.begin() + end * kRowPixels, shown_.begin() + row * kRowPixels);
    changed.push_back({row, end});
    row = end;
  }
  return changed;
}

}  // namespace vesk
