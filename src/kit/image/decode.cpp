// Reading picture files and telling PNG from JPEG by their first bytes.
#include <algorithm>
#include <cstring>
#include <new>

#include "kit/image/image.h"
#include "kit/system/system.h"

namespace kit {
namespace {

constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t kJpegSignature[] = {0xFF, 0xD8, 0xFF};  // start of image, then a marker

// The size is tested first, so a file shorter than the signature is never read past its end.
bool StartsWith(const uint8_t* data, size_t size, const uint8_t* prefix, size_t prefixSize) {
  return size >= prefixSize && std::memcmp(data, prefix, prefixSize) == 0;
}

}  // namespace

// Takes long long so that a size beyond int is compared and reported unwrapped; 4096 x 1 passes,
// 4097 x 1 and 0 x 5 do not.
bool CheckImageSize(long long width, long long height, std::string* reason) {
  if (width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide) return true;
  *reason = "image of " + std::to_string(width) + " x " + std::to_string(height) +
            " pixels refused (sides of 1 to " + std::to_string(kMaxImageSide) + " are accepted)";
  return false;
}

bool DecodeImage(const uint8_t* data, size_t size, Image* out, std::string* reason) {
  if (size == 0) {
    *reason = "empty file";
    return false;
  }
  try {
    // Decoding fills a local image, so a failure or an exception part way leaves the caller's
    // picture as it was.
    Image image;
    bool decoded = false;
    if (StartsWith(data, size, kPngSignature, sizeof kPngSignature))
      decoded = DecodePng(data, size, &image, reason);
    else if (StartsWith(data, size, kJpegSignature, sizeof kJpegSignature))
      decoded = DecodeJpeg(data, size, &image, reason);
    else
      *reason = "not a PNG or JPEG file";
    if (!decoded) return false;
    // Must follow the decoding: DrawImage picks copy, skip or blend for each row by what is
    // measured here.
    MeasureAlpha(&image);
    *out = std::move(image);
    return true;
  } catch (const std::bad_alloc&) {
    *reason = "out of memory";
    return false;
  }
}

std::optional<FileIdentity> IdentityOf(const char* path) { return system::IdentityOf(path); }

bool LoadImageFile(const char* path, Image* out, std::string* reason, std::optional<FileIdentity>* identity) {
  // Emptied first, so a failed read cannot leave an earlier file's identity; ImageReader::Load
  // compares it with the file's present one before using a result.
  if (identity) identity->reset();
  std::vector<uint8_t> bytes;
  try {
    if (!system::ReadProgramFile(path, kMaxImageFileBytes, &bytes, reason, identity)) return false;
  } catch (const std::bad_alloc&) {
    *reason = "out of memory";
    return false;
  }
  // Outside the try because DecodeImage catches its own bad_alloc; it also refuses an empty file
  // before touching the data.
  return DecodeImage(bytes.data(), bytes.size(), out, reason);
}

}  // namespace kit
