/*
 * Owns a Cairo image with its drawing context and encodes its pixels to PNG or JPEG. The PNG path
 * first copies the image into tightly packed straight-colour bytes, while the JPEG path hands
 * Cairo's own memory to TurboJPEG. Both flush the surface before reading it, leave the drawing in
 * place, and on failure return false with a reason in error, which must not be null.
 */
#include "canvas.h"

#include <png.h>
#include <turbojpeg.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace art {
namespace {

constexpr int kJpegQuality = 92;

// Cairo keeps premultiplied 0xAARRGGBB words; PNG wants straight R, G, B(, A) bytes.
std::vector<uint8_t> StraightBytes(cairo_surface_t* surface, bool withAlpha) {
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const uint8_t* data = cairo_image_surface_get_data(surface);
  const int channels = withAlpha ? 4 : 3;
  std::vector<uint8_t> bytes;
  bytes.reserve(static_cast<size_t>(width) * height * channels);
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      const uint32_t pixel = row[x];
      // Without alpha the colours stay premultiplied, so a half-transparent pixel comes out as if
      // laid over black.
      const uint32_t alpha = withAlpha ? pixel >> 24 : 255;
      for (int shift : {16, 8, 0}) {
        uint32_t channel = (pixel >> shift) & 0xff;
        // Undoes the premultiplying, rounded to nearest: channel 64 at alpha 128 gives (16320 +
        // 64) / 128 = 128. Alpha 0 is kept out of the division.
        if (withAlpha) channel = alpha == 0 ? 0 : (channel * 255 + alpha / 2) / alpha;
        bytes.push_back(static_cast<uint8_t>(channel > 255 ? 255 : channel));
      }
      if (withAlpha) bytes.push_back(static_cast<uint8_t>(alpha));
    }
  }
  return bytes;
}

}  // namespace

// cr_ is made from surface_, so surface_ must stay declared before it in the class.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

bool Canvas::WritePng(const std::string& path, bool withAlpha, std::string* error) const {
  std::vector<uint8_t> bytes = StraightBytes(surface_, withAlpha);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width_);
  image.height = static_cast<png_uint_32>(height_);
  image.format = withAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  // The zero row stride tells libpng that rows follow each other without padding, as StraightBytes
  // packs them.
  if (!png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr)) {
    *error = "cannot write " + path + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  return true;
}

bool Canvas::WriteJpeg(const std::string& path, std::string* error) const {
  // Cairo's words lie in memory as B, G, R, A on a little-endian machine.
  constexpr int kPixelFormat = std::endian::native == std::endian::little ? TJPF_BGRX : TJPF_XRGB;
  cairo_surface_flush(surface_);
  std::unique_ptr<void, int (*)(tjhandle)> compressor(tjInitCompress(), tjDestroy);
  if (!compressor) {
    *error = "cannot start the JPEG compressor";
    return false;
  }
  // A null buffer of size 0 makes TurboJPEG allocate the output itself, so it must be released
  // with tjFree, on failure too.
  unsigned char* jpeg = nullptr;
  unsigned long size = 0;
  // 4:4:4 and the exact DCT: crisp coloured edges, and the same bytes on any CPU.
  if (tjCompress2(compressor.get(), cairo_image_surface_get_data(surface_), width_,
                  cairo_image_surface_get_stride(surface_), height_, kPixelFormat, &jpeg, &size,
                  TJSAMP_444, kJpegQuality, TJFLAG_ACCURATEDCT) != 0) {
    *error = "cannot compress " + path + ": " + tjGetErrorStr2(compressor.get());
    tjFree(jpeg);
    return false;
  }
  std::unique_ptr<unsigned char, void (*)(unsigned char*)> owned(jpeg, tjFree);
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  // Flushed here because a full disk may show only when buffered bytes are written out, and the
  // result of the closing fclose is dropped.
  if (!file || std::fwrite(jpeg, 1, size, file.get()) != size || std::fflush(file.get()) != 0) {
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace art
