// A clip: the VGA's pictures and the music beside them as a video file, its
// kind named by the file's extension (clip_formats.h). Pictures are given at the
// retrace they show from; each kind of file shows them on a grid of time of its
// own (its tick), and a picture the same as the one before only makes that one
// last longer. The file takes its name's place only when finished whole (the
// reader's safe write, platform/os/replacing_file.h); until then, and when anything
// fails, nothing stands under the name. Where the video libraries are not built,
// opening a clip says so.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "frontends/render/vga_renderer.h"

namespace vesk {

struct ClipShape {
  int width = kPictureWidth;
  int height = kPictureHeight;
};

class Clip {
 public:
  virtual ~Clip() = default;

  // `picture` (width x height pixels, row by row) shows from the start of
  // retrace `frame` on; frames come in order.
  virtual void Show(std::span<const Pixel> picture, std::int64_t frame) = 0;
  // The next stereo sound at `rate_hz`, `first` its first frame's number from
  // the start (see SoundTap). Kinds without sound let it go.
  virtual void Hear(std::span<const std::int16_t> stereo, int rate_hz, std::int64_t first) = 0;
  // Ends the clip at the start of retrace `end_frame`, the sound made silent
  // where none was heard, and puts the file in its name's place. Returns what
  // failed, or nothing.
  virtual std::string Finish(std::int64_t end_frame) = 0;
};

// A clip into `path` (its temporary file made beside it now), or nullptr with
// `error` saying why: an extension of no kind, a folder that cannot be written,
// or no video libraries in this build.
std::unique_ptr<Clip> OpenClip(const std::filesystem::path& path, ClipShape shape, std::string& error);

}  // namespace vesk
