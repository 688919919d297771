// Pictures: decoding PNG and JPEG files by their content, the store of
// decoded images behind the kit's handles, and drawing them onto a surface.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/surface.h"

namespace kit {

constexpr int kMaxImageSide = 4096;              // wider or taller files are refused before decoding

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;                  // ARGB8888, straight (not premultiplied) alpha
  bool opaque = true;                            // every pixel's alpha is 255
};

// Decodes PNG or JPEG bytes, whatever the file's name says. On failure
// returns false with a short reason ("not a PNG or JPEG file", ...).
bool DecodeImage(const uint8_t* data, size_t size, Image* out, std::string* reason);

// Reads and decodes a file. On failure returns false with a reason.
bool LoadImageFile(const char* path, Image* out, std::string* reason);

// Draws with the image's top-left corner at (x, y), clipped to the target.
// useAlpha false copies the whole rectangle opaque.
void DrawImage(Surface& target, int x, int y, const Image& image, bool useAlpha);

// Decoded images behind handles 0, 1, 2, ...; -1 and unknown handles name none.
class ImageStore {
 public:
  int Add(Image image);
  const Image* Find(int handle) const;
  void Clear();
  size_t count() const { return images_.size(); }

 private:
  std::vector<Image> images_;
};

}  // namespace kit
