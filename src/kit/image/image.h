// Pictures: reading files and decoding PNG and JPEG by their content
// (decode.cpp, png.cpp, jpeg.cpp), the store of decoded images behind the
// kit's handles (store.cpp), and measuring and drawing them onto a surface
// (draw.cpp). Decoding ahead on the other cores is decode_ahead.h's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kit/frame/surface.h"
#include "kit/system/system.h"

namespace kit {

constexpr int kMaxImageSide = 4096;                    // wider or taller files are refused before decoding
constexpr size_t kMaxImageFileBytes = size_t{64} << 20;  // larger files are refused before reading

// How a row's alpha lets the blitter skip per-pixel work.
enum class RowAlpha : uint8_t {
  Mixed,                                         // some pixels are neither opaque nor clear
  Opaque,                                        // every alpha is 255: copy the row
  Clear,                                         // every alpha is 0: nothing to draw
};

// A row's pixels left of begin and from end on are clear.
struct RowBounds {
  int begin = 0;
  int end = 0;
};

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;                  // the kit's pixels, straight (not premultiplied) alpha
  bool opaque = false;                           // every pixel's alpha is 255 (set by MeasureAlpha)
  std::vector<RowAlpha> rows;                    // one per row (set by MeasureAlpha); empty: all Mixed
  std::vector<RowBounds> bounds;                 // one per row (set by MeasureAlpha); empty: whole rows
};

// Fills image->opaque, image->rows and image->bounds from the pixels.
void MeasureAlpha(Image* image);

// Decodes PNG or JPEG bytes, whatever the file's name says, and measures
// their alpha. On failure returns false with a short reason ("not a PNG or
// JPEG file", ...) and leaves *out alone.
bool DecodeImage(const uint8_t* data, size_t size, Image* out, std::string* reason);

// What tells one state of a file from another (kit/system/system.h).
using FileIdentity = system::FileIdentity;

// Reads a regular file (following symbolic links on Linux; never a link or
// any other reparse point on Windows), or where the path names none the
// copy the program carries (system::ReadProgramFile), and decodes it. On
// failure returns false with a reason. With `identity`, also says which
// state of which file was read (none when the file could not be opened).
bool LoadImageFile(const char* path, Image* out, std::string* reason,
                   std::optional<FileIdentity>* identity = nullptr);

// The identity of the file a path names now (following symbolic links), if any.
std::optional<FileIdentity> IdentityOf(const char* path);

// Draws with the image's top-left corner at (x, y), clipped to the target.
// useAlpha false copies the whole rectangle opaque; true blends by alpha.
// An opaque target (the back buffer always is) stays opaque.
void DrawImage(Surface& target, int x, int y, const Image& image, bool useAlpha);

// Where a picture's copy for a frame of that density lies: <s>x/ in the
// picture's own folder (pics/2x/a.png for pics/a.png).
std::string DensePath(const std::string& path, int density);

// The picture enlarged pixel for pixel, each pixel a density x density block.
Image Enlarge(const Image& image, int density);

// Decoded images behind handles 0, 1, 2, ...; -1 and unknown handles name none.
// Each picture is drawn at a frame's density from its copy at that density
// (DensePath), which must be exactly density times its size; where there is
// none, or the copy is refused (one line on stderr naming it), from the
// picture enlarged pixel for pixel. The copy is made at its first ask and
// kept while the density stays; at density 1 the picture itself is drawn.
class ImageStore {
 public:
  // How copies are read: as LoadImageFile (the kit reads them as it reads
  // the pictures, decoded ahead).
  using Reader = std::function<bool(const char* path, Image* out, std::string* reason)>;
  void SetReader(Reader reader) { reader_ = std::move(reader); }

  int Add(Image image, std::string path = "");   // path: the file it came from, beside which its copies lie
  const Image* Find(int handle) const;           // as loaded
  const Image* AtDensity(int handle, int density);
  void MakeCopies(int density);                  // every picture's copy at the density, now
  void Clear();
  size_t count() const { return images_.size(); }

 private:
  struct Picture {
    Image image;
    std::string path;
    int copyDensity = 1;                         // the density `copy` is for; 1: none made
    Image copy;
  };
  Image MakeCopy(const Picture& picture, int density) const;

  std::vector<Picture> images_;
  Reader reader_;
};

// The format decoders behind DecodeImage, for bytes that carry their
// signature. They fill width, height and pixels only.
bool DecodePng(const uint8_t* data, size_t size, Image* out, std::string* reason);
bool DecodeJpeg(const uint8_t* data, size_t size, Image* out, std::string* reason);

// Refuses, with a reason, a width or height of 0 or above kMaxImageSide.
bool CheckImageSize(long long width, long long height, std::string* reason);

}  // namespace kit
