#include "frontends/terminal/pixel_placement.h"

#include <algorithm>

namespace vesk {
namespace {

struct Extent {
  int width;
  int height;
};

// The picture's size within `area` pixels, none when half size does not fit.
std::optional<Extent> PictureExtent(Extent area) {
  const int scale = std::min({area.width / kPictureWidth, area.height / kPictureHeight, kMaxScale});
  if (scale >= 1) return Extent{kPictureWidth * scale, kPictureHeight * scale};
  // The shape kept: the side that is shorter for it sets the other.
  Extent shrunk{area.width, area.width * kPictureHeight / kPictureWidth};
  if (shrunk.height > area.height) shrunk = {area.height * kPictureWidth / kPictureHeight, area.height};
  // The shape kept, half the height is half the width too.
  if (2 * shrunk.height < kPictureHeight) return std::nullopt;
  return shrunk;
}

}  // namespace

std::optional<PixelPlacement> PixelPlacementFor(const TerminalSize& size) {
  if (size.pixel_width <= 0 || size.pixel_height <= 0 || size.rows <= 0 || size.columns <= 0) return std::nullopt;
  const int cell_width = size.pixel_width / size.columns, cell_height = size.pixel_height / size.rows;
  if (cell_width <= 0 || cell_height <= 0 || cell_width > kMaxCellWidth || cell_height > kMaxCellHeight) {
    return std::nullopt;
  }
  const auto picture = PictureExtent({size.pixel_width, size.pixel_height});
  if (!picture) return std::nullopt;
  const int left = (size.pixel_width - picture->width) / 2;
  const int top = (size.pixel_height - picture->height) / 2;
  return PixelPlacement{picture->width,     picture->height,   top / cell_height,
                        left / cell_width, left % cell_width, top % cell_height};
}

}  // namespace vesk
