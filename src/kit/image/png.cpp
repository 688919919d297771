// PNG through libpng's simplified API: every colour type and bit depth,
// interlaced or not, palettes and transparent colours, into the kit's pixels.
#include <png.h>

#include <cstring>

#include "kit/frame/pixel.h"
#include "kit/image/image.h"

namespace kit {
namespace {

// The kit's pixels as bytes in memory (B, G, R, A for 0xAARRGGBB on a
// little-endian machine).
constexpr png_uint_32 kWordFormat = PNG_FORMAT_FLAG_COLOR | PNG_FORMAT_FLAG_ALPHA |
                                    (pixel::kAlphaFirstInMemory ? PNG_FORMAT_FLAG_AFIRST : 0) |
                                    (pixel::kRedBeforeBlueInMemory ? 0 : PNG_FORMAT_FLAG_BGR);

// Frees libpng's state on every way out; png_image_free may run twice safely.
class SimplifiedReader {
 public:
  SimplifiedReader() { image_.version = PNG_IMAGE_VERSION; }
  ~SimplifiedReader() { png_image_free(&image_); }
  SimplifiedReader(const SimplifiedReader&) = delete;
  SimplifiedReader& operator=(const SimplifiedReader&) = delete;
  png_image& image() { return image_; }
  std::string Failure() const { return std::string("PNG: ") + image_.message; }

 private:
  png_image image_{};
};

//------------------------------------------------------------------------------
// The full API, for 16-bit interlaced files only: libpng's simplified reader
// mixes up the passes of those when it scales them to 8 bits (libpng issue
// 853; seen with Debian 12's 1.6.39), while the full reader gets them right.
//------------------------------------------------------------------------------
bool IsInterlaced16Bit(const uint8_t* data) {
  // The header chunk comes first, as the simplified reader has checked.
  constexpr size_t kDepth = 8 + 8 + 8;
  constexpr size_t kInterlace = kDepth + 4;
  return data[kDepth] == 16 && data[kInterlace] != 0;
}

struct MemoryInput {
  const uint8_t* data;
  size_t size;
  size_t at;
  char message[64];
};

void ReadMemory(png_structp png, png_bytep out, size_t length) {
  auto* input = static_cast<MemoryInput*>(png_get_io_ptr(png));
  if (length > input->size - input->at) png_error(png, "read beyond end of data");
  std::memcpy(out, input->data + input->at, length);
  input->at += length;
}

void KeepError(png_structp png, png_const_charp message) {
  auto* input = static_cast<MemoryInput*>(png_get_error_ptr(png));
  std::strncpy(input->message, message, sizeof input->message - 1);
  png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

// The same result as the simplified reader: straight alpha, gamma from the
// file's gAMA or sRGB chunk when it has one, and sRGB samples otherwise.
void AskForWords(png_structp png) {
  png_set_alpha_mode(png, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
  png_set_expand(png);                                  // a transparent colour becomes alpha
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
  if (!pixel::kRedBeforeBlueInMemory) png_set_bgr(png);
  if (pixel::kAlphaFirstInMemory) {
    png_set_swap_alpha(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_BEFORE);
  } else {
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  }
}

// Only plain C data in here, none of it changed after setjmp, so a longjmp
// skips no destructor and leaves every local as it was.
bool RunFullApi(MemoryInput* input, Image* out) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, input, KeepError, IgnoreWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    std::strcpy(input->message, "out of memory");
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, input, ReadMemory);
  png_read_info(png, info);
  if (png_get_image_width(png, info) != static_cast<png_uint_32>(out->width) ||
      png_get_image_height(png, info) != static_cast<png_uint_32>(out->height))
    png_error(png, "header changed between reads");
  AskForWords(png);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(out->width) * 4) png_error(png, "unexpected row size");
  // Each pass fills in more pixels of rows that hold the passes before it.
  for (int pass = 0; pass < passes; ++pass)
    for (int y = 0; y < out->height; ++y)
      png_read_row(png, reinterpret_cast<png_bytep>(out->pixels.data() + static_cast<size_t>(y) * out->width),
                   nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

bool ReadWithFullApi(const uint8_t* data, size_t size, Image* out, std::string* reason) {
  MemoryInput input = {data, size, 0, "unknown error"};
  if (RunFullApi(&input, out)) return true;
  *reason = std::string("PNG: ") + input.message;
  return false;
}

}  // namespace

bool DecodePng(const uint8_t* data, size_t size, Image* out, std::string* reason) {
  SimplifiedReader reader;
  png_image& png = reader.image();
  if (!png_image_begin_read_from_memory(&png, data, size)) {
    *reason = reader.Failure();
    return false;
  }
  if (!CheckImageSize(png.width, png.height, reason)) return false;

  out->width = static_cast<int>(png.width);
  out->height = static_cast<int>(png.height);
  out->pixels.resize(static_cast<size_t>(out->width) * out->height);
  if (IsInterlaced16Bit(data)) {
    png_image_free(&png);
    return ReadWithFullApi(data, size, out, reason);
  }

  // Without a gAMA or sRGB chunk, libpng takes 16-bit samples for linear
  // light and would brighten them on the way to 8 bits; like every 8-bit
  // file, they are sRGB, so each sample keeps its high byte.
  png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
  png.format = kWordFormat;
  if (!png_image_finish_read(&png, nullptr, out->pixels.data(), 0, nullptr)) {
    *reason = reader.Failure();
    return false;
  }
  return true;
}

}  // namespace kit
