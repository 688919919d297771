// Placeholder until the decoders land.
#include "kit/image.h"

namespace kit {

bool DecodeImage(const uint8_t*, size_t, Image*, std::string* reason) {
  *reason = "image decoding is not built yet";
  return false;
}

bool LoadImageFile(const char*, Image*, std::string* reason) {
  *reason = "image decoding is not built yet";
  return false;
}

}  // namespace kit
