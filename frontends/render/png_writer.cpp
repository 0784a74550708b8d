/*
 * Encodes indexed or RGB pictures through libpng to a path, an open stream or a byte string. The
 * public constructors lead to a private one that prepares the palette look-up and writes the
 * header; WritePixels and WritePackedIndices then both pass their rows to WriteRow, and Finish
 * ends the picture. A failure sets failed_, after which Guarded skips every further libpng step,
 * so a caller can check the result of Finish alone. PaletteGatherer collects the colours that
 * decide between the two forms, as WritePng does for a whole picture.
 */
#include "frontends/render/png_writer.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cassert>
#include <numeric>

#include "platform/os/host_file.h"

namespace vesk {

struct PngWriter::Png {
  png_structp write = nullptr;
  png_infop info = nullptr;
  // libpng accepts null pointers here, so a constructor that stops half way needs no clean-up of
  // its own.
  ~Png() { png_destroy_write_struct(&write, &info); }
};

namespace {

// Text pictures are runs of a few colours, lines repeated down a glyph and
// glyphs repeated along a row: deflate's run and match finder of level 1 takes
// them at a fraction of the time of the default level for a file a few per cent
// larger, and filtering (useless on palette indices) is left off.
void ChooseCompression(png_structp png) {
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 1);
  png_set_compression_strategy(png, Z_DEFAULT_STRATEGY);
  png_set_compression_buffer_size(png, 64 * 1024);
}

// Pixels from the high bits of each byte down, as PNG packs them; the last
// byte's unused bits are 0.
template <int kBits>
void Pack(std::span<const std::uint8_t> indices, std::span<std::uint8_t> packed) {
  // At 4 bits, two indices fill a byte: 1, 2, 3 are packed as 0x12, 0x30.
  constexpr std::size_t kPerByte = 8 / kBits;
  const std::size_t whole = indices.size() / kPerByte;
  for (std::size_t b = 0; b < whole; ++b) {
    unsigned byte = 0;
    for (std::size_t k = 0; k < kPerByte; ++k) byte = byte << kBits | indices[b * kPerByte + k];
    packed[b] = static_cast<std::uint8_t>(byte);
  }
  // The packed size is rounded up, so it is larger than `whole` only when some pixels are left
  // over.
  if (whole == packed.size()) return;
  unsigned byte = 0;
  for (std::size_t k = 0; k < kPerByte; ++k) {
    const std::size_t x = whole * kPerByte + k;
    byte = byte << kBits | (x < indices.size() ? indices[x] : 0);
  }
  packed[whole] = static_cast<std::uint8_t>(byte);
}

// The caller says what failed in its own words; libpng's are not printed.
void FailQuietly(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void IgnoreWarning(png_structp, png_const_charp) {}

void AppendToBytes(png_structp png, png_bytep data, png_size_t size) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), size);
}
// Must be given even though a string needs no flush: with a null function libpng falls back on its
// stdio one, which would take the string for a FILE.
void FlushNothing(png_structp) {}

}  // namespace

// PNG has no 3-bit indices, so 5 colours already take 4 bits, and 17 take 8.
int IndexBitsFor(std::size_t colours) {
  if (colours <= 2) return 1;
  if (colours <= 4) return 2;
  return colours <= 16 ? 4 : 8;
}

PngWriter::PngWriter(const std::filesystem::path& path, int width, int height, std::span<const Pixel> palette,
                     int index_bits)
    : PngWriter(File(OpenStream(path, "wb"), std::fclose), nullptr, width, height, palette, index_bits) {}

// The deleter does nothing, which leaves the stream open for the caller.
PngWriter::PngWriter(std::FILE* stream, int width, int height, std::span<const Pixel> palette, int index_bits)
    : PngWriter(File(stream, [](std::FILE*) { return 0; }), nullptr, width, height, palette, index_bits) {}

PngWriter::PngWriter(std::string& bytes, int width, int height, std::span<const Pixel> palette, int index_bits)
    : PngWriter(File(nullptr, std::fclose), &bytes, width, height, palette, index_bits) {}

PngWriter::PngWriter(File file, std::string* bytes, int width, int height, std::span<const Pixel> palette,
                     int index_bits)
    : file_(std::move(file)), bytes_(bytes), png_(std::make_unique<Png>()), width_(width),
      rows_left_(height), bit_depth_(palette.empty() ? 8 : index_bits) {
  assert(palette.size() <= 256 && (palette.empty() || IndexBitsFor(palette.size()) <= index_bits));
  if (!palette.empty()) {
    palette_.assign(palette.begin(), palette.end());
    index_of_sorted_.resize(palette.size());
    std::iota(index_of_sorted_.begin(), index_of_sorted_.end(), 0);
    // Sorts the indices by their colour, so that index_of_sorted_[k] is the caller's index of
    // palette_[k]. A palette of 0xFF0000, 0x000000, 0x00FF00 gives 1, 2, 0.
    std::ranges::sort(index_of_sorted_, {}, [&](std::uint8_t i) { return palette[i]; });
    std::ranges::sort(palette_);
  }
  const int channels = palette.empty() ? 3 : 1;
  // Rounded up to whole bytes: 9 pixels at 4 bits are 36 bits, hence 5 bytes.
  packed_.resize((static_cast<std::size_t>(width) * channels * bit_depth_ + 7) / 8);
  // With neither target, the file at the path could not be opened; Finish will report it.
  if (!file_ && !bytes_) {
    failed_ = true;
    return;
  }
  png_->write = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, FailQuietly, IgnoreWarning);
  png_->info = png_->write ? png_create_info_struct(png_->write) : nullptr;
  if (!png_->info) {
    failed_ = true;
    return;
  }
  Guarded([&] {
    if (bytes_) {
      png_set_write_fn(png_->write, bytes_, AppendToBytes, FlushNothing);
    } else {
      png_init_io(png_->write, file_.get());
    }
    ChooseCompression(png_->write);
    png_set_IHDR(png_->write, png_->info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                 bit_depth_, palette.empty() ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!palette.empty()) {
      std::vector<png_color> entries;
      // Entries go out in the caller's order, not in that of palette_, because the indices in the
      // rows refer to it.
      for (const Pixel p : palette) {
        entries.push_back({static_cast<png_byte>(p >> 16), static_cast<png_byte>(p >> 8), static_cast<png_byte>(p)});
      }
      png_set_PLTE(png_->write, png_->info, entries.data(), static_cast<int>(entries.size()));
    }
    png_write_info(png_->write, png_->info);
  });
}

// Defaulted here, where Png is a complete type. Members are destroyed in reverse order, so
// libpng's structs go before file_ is closed.
PngWriter::~PngWriter() = default;

// libpng reports its errors by a long jump back to the last setjmp.
bool PngWriter::Guarded(auto&& step) {
  // Has to come before setjmp, since a failed constructor may have left no write struct to take
  // the jump buffer from.
  if (failed_) return false;
  // Returns 0 when set and non-zero when libpng jumps back. The step runs inside this function
  // because the jump is valid only while the frame that called setjmp is live.
  if (setjmp(png_jmpbuf(png_->write))) {
    failed_ = true;
    return false;
  }
  step();
  return true;
}

void PngWriter::WritePackedIndices(std::span<const std::uint8_t> row) {
  assert(!palette_.empty() && row.size() == packed_.size());
  WriteRow(row);
}

void PngWriter::WritePixels(std::span<const Pixel> row) {
  assert(row.size() == static_cast<std::size_t>(width_));
  if (!palette_.empty()) {
    std::vector<std::uint8_t> indices(row.size());
    for (std::size_t x = 0; x < row.size(); ++x) {
      // A binary search in the sorted colours; the position found is then turned back into the
      // caller's index.
      const auto at = std::ranges::lower_bound(palette_, row[x]);
      assert(at != palette_.end() && *at == row[x]);
      indices[x] = index_of_sorted_[static_cast<std::size_t>(at - palette_.begin())];
    }
    switch (bit_depth_) {
      case 1: Pack<1>(indices, packed_); break;
      case 2: Pack<2>(indices, packed_); break;
      case 4: Pack<4>(indices, packed_); break;
      default: std::ranges::copy(indices, packed_.begin());
    }
    WriteRow(packed_);
    return;
  }
  for (int x = 0; x < width_; ++x) {
    packed_[x * 3] = static_cast<png_byte>(row[x] >> 16);
    packed_[x * 3 + 1] = static_cast<png_byte>(row[x] >> 8);
    packed_[x * 3 + 2] = static_cast<png_byte>(row[x]);
  }
  WriteRow(packed_);
}

void PngWriter::WriteRow(std::span<const std::uint8_t> row) {
  // A row beyond the height counts as a failure and never reaches libpng.
  if (rows_left_ == 0) failed_ = true;
  if (Guarded([&] { png_write_row(png_->write, row.data()); })) --rows_left_;
}

bool PngWriter::Finish() {
  if (rows_left_ != 0) failed_ = true;
  Guarded([&] { png_write_end(png_->write, nullptr); });
  if (bytes_) return !failed_;
  // Buffered data may fail to be written only at the flush, for instance on a full disk; ferror
  // also catches errors of earlier writes.
  return !failed_ && std::fflush(file_.get()) == 0 && !std::ferror(file_.get());
}

void PaletteGatherer::Add(std::span<const Pixel> pixels) {
  Pixel last = 0;
  bool have_last = false;
  for (const Pixel p : pixels) {
    if (overflowed_) return;
    // Runs of one colour are common, so a repeat is passed over without a search.
    if (have_last && p == last) continue;
    last = p;
    have_last = true;
    const auto at = std::ranges::lower_bound(colours_, p);
    if (at != colours_.end() && *at == p) continue;
    colours_.insert(at, p);
    // The 257th colour is still inserted, but from then on Palette returns nothing and Add stops
    // at once.
    overflowed_ = colours_.size() > 256;
  }
}

std::vector<Pixel> PaletteGatherer::Palette() const { return overflowed_ ? std::vector<Pixel>() : colours_; }

bool WritePng(const std::filesystem::path& path, std::span<const Pixel> pixels, int width, int height) {
  PaletteGatherer colours;
  colours.Add(pixels);
  const std::vector<Pixel> palette = colours.Palette();
  // An empty palette selects RGB, where the index bits passed here are ignored.
  PngWriter png(path, width, height, palette, IndexBitsFor(palette.size()));
  for (int y = 0; y < height; ++y) png.WritePixels(pixels.subspan(static_cast<std::size_t>(y) * width, width));
  return png.Finish();
}

}  // namespace vesk
