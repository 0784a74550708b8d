// Writes PNG files a row at a time, so no picture is ever held whole: indexed
// with the smallest bit depth that holds the palette (a text screen's at most 16
// colours take 4 bits a pixel), or 24-bit RGB for more than 256 colours. State:
// libpng's writer, the open file and one packed row.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "frontends/render/vga_renderer.h"

namespace vesk {

// The fewest bits an index of a palette of `colours` entries takes in PNG: 1, 2, 4 or 8.
int IndexBitsFor(std::size_t colours);

class PngWriter {
 public:
  // An indexed picture of `palette` (1 to 256 colours) with indices of
  // `index_bits` (at least IndexBitsFor the palette), or RGB when it is empty,
  // into the file at `path`, into an open stream that stays open, or appended to
  // `bytes` (a picture sent rather than stored).
  PngWriter(const std::filesystem::path& path, int width, int height, std::span<const Pixel> palette,
            int index_bits);
  PngWriter(std::FILE* stream, int width, int height, std::span<const Pixel> palette, int index_bits);
  PngWriter(std::string& bytes, int width, int height, std::span<const Pixel> palette, int index_bits);
  ~PngWriter();
  PngWriter(const PngWriter&) = delete;
  PngWriter& operator=(const PngWriter&) = delete;

  // The next row as palette indices packed as PNG packs them, the first pixel
  // in the highest bits of the first byte (indexed pictures only).
  void WritePackedIndices(std::span<const std::uint8_t> row);
  // The next row as pixels; in an indexed picture each must be in the palette.
  void WritePixels(std::span<const Pixel> row);
  // Ends the file: false (errno set by the failing call) when any step failed
  // or fewer rows than the height were written.
  bool Finish();

 private:
  using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;
  PngWriter(File file, std::string* bytes, int width, int height, std::span<const Pixel> palette, int index_bits);
  bool Guarded(auto&& step);
  void WriteRow(std::span<const std::uint8_t> row);

  File file_;
  std::string* bytes_;  // where the picture goes instead of a file, if it does
  struct Png;
  std::unique_ptr<Png> png_;
  int width_;
  int rows_left_;
  int bit_depth_;
  std::vector<Pixel> palette_;  // sorted, for the look-up of WritePixels
  std::vector<std::uint8_t> index_of_sorted_;
  std::vector<std::uint8_t> packed_;  // a row of WritePixels
  bool failed_ = false;
};

// The distinct colours of a picture, gathered a run of pixels at a time; none
// once there are more than a palette holds.
class PaletteGatherer {
 public:
  void Add(std::span<const Pixel> pixels);
  // Empty when more than 256 colours were seen.
  std::vector<Pixel> Palette() const;

 private:
  std::vector<Pixel> colours_;  // sorted
  bool overflowed_ = false;
};

// A whole picture that the caller holds (an icon), with a palette when it has
// at most 256 colours; false (errno set) when the file cannot be written.
bool WritePng(const std::filesystem::path& path, std::span<const Pixel> pixels, int width, int height);

}  // namespace vesk
