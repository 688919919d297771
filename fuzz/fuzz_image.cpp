// Bytes in, an image or a refusal out; whatever decodes is drawn with both
// flags at a few positions, the edges of the back buffer included.
#include <cstddef>
#include <cstdint>
#include <string>

#include "kit/image.h"
#include "kit/surface.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static kit::Surface screen = [] {
    kit::Surface s;
    s.Resize(800, 600);
    return s;
  }();
  kit::Image image;
  std::string reason;
  if (!kit::DecodeImage(data, size, &image, &reason)) return 0;
  const int positions[][2] = {{0, 0}, {-image.width + 1, -image.height + 1}, {799, 599}, {400, -3}, {-5, 300}};
  for (const auto& at : positions) {
    kit::DrawImage(screen, at[0], at[1], image, false);
    kit::DrawImage(screen, at[0], at[1], image, true);
  }
  return 0;
}
