/*
 * Decodes PNG files through libpng in two ways: the simplified API converts the pixels to one
 * common format, while the low-level API reads only the header information, so that the stored
 * depth, colour type and palette size stay visible. A file that cannot be opened or read gives
 * nullopt.
 */
#include "tests/support/png_image.h"

#include <png.h>

#include <cstdio>
#include <memory>

#include "platform/os/host_file.h"

namespace vesk::testing {

std::optional<Image> ReadPng(const std::filesystem::path& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(OpenStream(path, "rb"), std::fclose);
  if (!file) return std::nullopt;
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_stdio(&png, file.get())) return std::nullopt;
  png.format = PNG_FORMAT_BGRA;  // 0xAARRGGBB in a little-endian word
  Image image{static_cast<int>(png.width), static_cast<int>(png.height), {}};
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  // A row stride of 0 means rows packed without gaps, which matches the size given to the vector.
  if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) return std::nullopt;
  // Drops the alpha byte so that images compare by colour alone: 0xFF102030 becomes 0x00102030.
  for (Pixel& p : image.pixels) p &= 0x00FFFFFF;
  return image;
}

std::optional<PngLayout> ReadPngLayout(const std::filesystem::path& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(OpenStream(path, "rb"), std::fclose);
  if (!file) return std::nullopt;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports errors by jumping back here, so a failure in any later call also frees both
  // structs and returns nullopt.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return std::nullopt;
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  PngLayout layout{png_get_bit_depth(png, info), png_get_color_type(png, info), 0};
  png_colorp palette = nullptr;
  if (png_get_PLTE(png, info, &palette, &layout.palette_entries) == 0) layout.palette_entries = 0;
  png_destroy_read_struct(&png, &info, nullptr);
  return layout;
}

Image ScaleUp(const Image& image, int n) {
  Image out{image.width * n, image.height * n, {}};
  out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      // Integer division picks the source pixel: with n = 2, columns 0 and 1 read column 0, and 2
      // and 3 read column 1.
      out.pixels[static_cast<std::size_t>(y) * out.width + x] =
          image.pixels[static_cast<std::size_t>(y / n) * image.width + x / n];
    }
  }
  return out;
}

}  // namespace vesk::testing
