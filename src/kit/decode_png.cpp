// PNG through libpng's simplified API: every colour type and bit depth,
// interlaced or not, palettes and transparent colours, into ARGB8888.
#include <png.h>

#include <bit>

#include "kit/image.h"

namespace kit {
namespace {

// ARGB8888 as 32-bit words is B, G, R, A in memory on a little-endian machine.
constexpr png_uint_32 kWordFormat =
    std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;

// Frees libpng's state on every way out; png_image_free may run twice safely.
class PngReader {
 public:
  PngReader() {
    image_.version = PNG_IMAGE_VERSION;
  }
  ~PngReader() { png_image_free(&image_); }
  PngReader(const PngReader&) = delete;
  PngReader& operator=(const PngReader&) = delete;
  png_image& image() { return image_; }
  std::string Failure() const { return std::string("PNG: ") + image_.message; }

 private:
  png_image image_{};
};

}  // namespace

bool DecodePng(const uint8_t* data, size_t size, Image* out, std::string* reason) {
  PngReader reader;
  png_image& png = reader.image();
  if (!png_image_begin_read_from_memory(&png, data, size)) {
    *reason = reader.Failure();
    return false;
  }
  if (!CheckImageSize(png.width, png.height, reason)) return false;

  // Without a gAMA or sRGB chunk, libpng takes 16-bit samples for linear
  // light and would brighten them on the way to 8 bits; like every 8-bit
  // file, they are sRGB, so each sample keeps its high byte.
  png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
  png.format = kWordFormat;

  out->width = static_cast<int>(png.width);
  out->height = static_cast<int>(png.height);
  out->pixels.resize(static_cast<size_t>(out->width) * out->height);
  if (!png_image_finish_read(&png, nullptr, out->pixels.data(), 0, nullptr)) {
    *reason = reader.Failure();
    return false;
  }
  return true;
}

}  // namespace kit
