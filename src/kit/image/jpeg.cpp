// JPEG through TurboJPEG: baseline and progressive, greyscale or colour,
// into the kit's opaque pixels.
#include <turbojpeg.h>

#include "kit/frame/pixel.h"
#include "kit/image/image.h"

namespace kit {
namespace {

constexpr TJPF kWordFormat = pixel::kAlphaFirstInMemory ? (pixel::kRedBeforeBlueInMemory ? TJPF_ARGB : TJPF_ABGR)
                                                         : (pixel::kRedBeforeBlueInMemory ? TJPF_RGBA : TJPF_BGRA);

// A warning means the decoder gave up on part of the picture (most often a
// file cut short) and filled the rest with grey. TurboJPEG then reports a
// failure, which we keep; the flag only makes it stop at once. The scan
// limit keeps a hostile progressive file from taking minutes.
constexpr int kDecodeFlags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;

class JpegDecoder {
 public:
  JpegDecoder() : handle_(tjInitDecompress()) {}
  ~JpegDecoder() {
    if (handle_) tjDestroy(handle_);
  }
  JpegDecoder(const JpegDecoder&) = delete;
  JpegDecoder& operator=(const JpegDecoder&) = delete;
  tjhandle get() const { return handle_; }
  std::string Failure() const { return std::string("JPEG: ") + tjGetErrorStr2(handle_); }

 private:
  tjhandle handle_;
};

}  // namespace

bool DecodeJpeg(const uint8_t* data, size_t size, Image* out, std::string* reason) {
  JpegDecoder decoder;
  if (!decoder.get()) {
    *reason = std::string("JPEG: ") + tjGetErrorStr2(nullptr);
    return false;
  }
  int width = 0;
  int height = 0;
  int subsampling = 0;
  int colorspace = 0;
  if (tjDecompressHeader3(decoder.get(), data, size, &width, &height, &subsampling, &colorspace) != 0) {
    *reason = decoder.Failure();
    return false;
  }
  // A file cut before its frame header reads as tables only, with no size.
  if (width == 0 && height == 0) {
    *reason = "JPEG: no frame header";
    return false;
  }
  if (!CheckImageSize(width, height, reason)) return false;

  out->width = width;
  out->height = height;
  out->pixels.resize(static_cast<size_t>(width) * height);
  if (tjDecompress2(decoder.get(), data, size, reinterpret_cast<unsigned char*>(out->pixels.data()), width, 0,
                    height, kWordFormat, kDecodeFlags) != 0) {
    *reason = decoder.Failure();
    return false;
  }
  return true;
}

}  // namespace kit
