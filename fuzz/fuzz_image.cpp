// Bytes in, an image or a refusal out; whatever decodes is drawn with both
// flags at a few positions, the edges of the back buffer included.
//
// A PNG is tried twice: as it came, and with every chunk's CRC put right,
// since libpng turns away a chunk whose CRC is wrong and most mutations
// would otherwise never reach the code behind it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "kit/image/image.h"
#include "kit/frame/surface.h"
#include "picture_makers.h"

namespace {

void DecodeAndDraw(const uint8_t* data, size_t size) {
  static kit::Surface screen = [] {
    kit::Surface s;
    s.Resize(800, 600);
    return s;
  }();
  kit::Image image;
  std::string reason;
  if (!kit::DecodeImage(data, size, &image, &reason)) {
    if (reason.empty()) __builtin_trap();   // a refusal always says why
    return;
  }
  const int positions[][2] = {{0, 0}, {-image.width + 1, -image.height + 1}, {799, 599}, {400, -3}, {-5, 300}};
  for (const auto& at : positions) {
    kit::DrawImage(screen, at[0], at[1], image, false);
    kit::DrawImage(screen, at[0], at[1], image, true);
  }
}

bool IsPng(const uint8_t* data, size_t size) {
  return size >= sizeof pictures::kPngSignature &&
         std::memcmp(data, pictures::kPngSignature, sizeof pictures::kPngSignature) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DecodeAndDraw(data, size);
  if (IsPng(data, size)) {
    std::vector<uint8_t> repaired(data, data + size);
    pictures::RepairCrcs(repaired.data(), repaired.size());
    if (std::memcmp(repaired.data(), data, size) != 0) DecodeAndDraw(repaired.data(), repaired.size());
  }
  return 0;
}
