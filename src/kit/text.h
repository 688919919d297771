// Text: the default font, found through fontconfig and drawn with FreeType,
// with its glyphs cached per face, size and weight.
#pragma once

#include <cstdint>
#include <memory>

#include "kit/surface.h"

namespace kit {

class TextRenderer {
 public:
  TextRenderer();
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  void SetSize(int size);                        // character height in pixels
  void SetThickness(int thickness);              // weight / 100
  void SetType(int fontType);                    // DX_FONTTYPE_*
  int size() const;
  int thickness() const;
  int type() const;

  // Draws UTF-8 text with its top-left corner at (x, y) in an opaque colour.
  void Draw(Surface& target, int x, int y, const char* utf8, uint32_t color);

  void Shutdown();                               // closes the fonts; settings stay

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kit
