// Text: the default font, found through fontconfig and drawn with FreeType,
// with its glyphs cached per face, size and weight.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "kit/frame/surface.h"

namespace kit {

namespace font {
const char* PackageFaceFolder();                 // faces.h
bool ShipsFaces();                               // faces.h
}

// Where the renderer looks for its face: the system's faces first (through
// fontconfig on Linux, the shipped ones on Windows and in a browser), then
// the folder of the Noto CJK collections. The kit uses both; tests may
// narrow them.
struct FontSources {
  bool systemFaces = true;
  std::string packageFolder = font::PackageFaceFolder();
  std::string shippedFolder = "";                // the program's folder of faces, which the program names
};

class TextRenderer {
 public:
  explicit TextRenderer(FontSources sources = {});
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  void SetSize(int size);                        // character height in pixels (drawn within 1 to 256)
  void SetThickness(int thickness);              // weight / 100 (drawn within 1 to 9)
  void SetType(int fontType);                    // DX_FONTTYPE_*: the anti-aliasing flag smooths
  // The frame's density: glyphs are rasterised at density times the size
  // (itself clamped as above), for a frame of density times the pixels.
  // Positions given to Draw are in the frame's pixels.
  void SetDensity(int density);                  // 1 and up
  int size() const;
  int thickness() const;
  int type() const;
  int density() const;

  // Draws UTF-8 text with its top-left corner at (x, y) in an opaque colour
  // (0xRRGGBB; the top byte is ignored), clipped to the target. Invalid
  // UTF-8 bytes are skipped. The first draw finds and opens the face; with
  // no face found it writes one line on stderr and draws nothing.
  void Draw(Surface& target, int x, int y, const char* utf8, uint32_t color);
  void Draw(Surface& target, int x, int y, std::string_view utf8, uint32_t color);  // the bytes given

  void Shutdown();                               // closes the fonts; settings stay

  // The folder of faces that the program ships, where the system has none
  // of its own (then also the folder of the collections); before the first
  // draw.
  void SetShippedFaces(const std::string& folder);

  // Starts finding and opening the face for the thickness now on a thread of
  // its own; the first draw waits for it, and says then what it missed.
  void Prepare();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kit
