/*
 * Draws a body of text cells twice, once for each phase of the blink, and hands both pictures to
 * one clip as its two frames. Each picture is built from a single screen that is refilled for
 * every slice of the body and copied out below the slice before. The height limit is tested before
 * the clip is opened or anything is drawn.
 */
#include "tools/vesk-pack/blink_preview.h"

#include <algorithm>
#include <string>
#include <vector>

#include "frontends/record/clip.h"
#include "platform/builtin_font.h"
#include "platform/machine.h"
#include "platform/vga_dac.h"
#include "tools/vesk-pack/pack_error.h"

namespace vesk::pack {
namespace {

// The whole body in one phase of the blink, 25 rows drawn at a time.
std::vector<Pixel> Drawn(std::span<const std::uint8_t> body, bool blink_visible, bool ice) {
  const std::size_t rows = body.size() / kRowBytes;
  std::vector<Pixel> picture(rows * kCellHeight * kPictureWidth);
  std::vector<Pixel> screen(static_cast<std::size_t>(kPictureWidth) * kPictureHeight);
  ScreenBytes cells{};
  const FrameView frame{cells, Mode3Palette(), BuiltinFont(), CursorShape{0x20, 0}, 0, 0, blink_visible, false, ice};
  // A body of 60 rows takes three passes of 25, 25 and 10. On the last one the screen still holds
  // older cells below row 10, but only count rows are rendered and copied.
  for (std::size_t first = 0; first < rows; first += kRows) {
    const std::size_t count = std::min<std::size_t>(kRows, rows - first);
    std::copy_n(body.begin() + static_cast<std::ptrdiff_t>(first * kRowBytes), count * kRowBytes, cells.begin());
    RenderRows(frame, screen, 0, static_cast<int>(count));
    std::copy_n(screen.begin(), count * kCellHeight * kPictureWidth,
                picture.begin() + static_cast<std::ptrdiff_t>(first * kCellHeight * kPictureWidth));
  }
  return picture;
}

}  // namespace

void WriteBlinkAnimation(std::span<const std::uint8_t> body, const std::filesystem::path& target, bool ice) {
  const std::size_t rows = body.size() / kRowBytes;
  if (rows > kMaxAnimationRows) {
    Fail(target, std::to_string(rows) + " rows are more than an animation holds (" + std::to_string(kMaxAnimationRows) +
                     "); -o FILE.png writes the still picture");
  }
  std::string error;
  const auto clip = OpenClip(target, ClipShape{kPictureWidth, static_cast<int>(rows) * kCellHeight}, error);
  if (!clip) Fail(target, "cannot be written: " + error);
  // A picture with nothing blinking (iCE colours blink nothing) is the same in
  // both phases: the clip keeps one, still.
  clip->Show(Drawn(body, true, ice), 0);
  // The hidden phase starts at kBlinkFrames and the clip ends at twice that, so both phases last
  // equally long.
  clip->Show(Drawn(body, false, ice), kBlinkFrames);
  error = clip->Finish(2 * kBlinkFrames);
  if (!error.empty()) Fail(target, "cannot be written: " + error);
}

}  // namespace vesk::pack
