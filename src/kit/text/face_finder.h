// The faces the renderer draws with: one looked up per thickness through
// faces.h, each file opened once, all kept until closed.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/text/faces.h"
#include "kit/text/text.h"

namespace kit::font {

inline constexpr int kMinThickness = 1;
inline constexpr int kMaxThickness = 9;

// A face opened, with the size FreeType is set to now.
struct Face {
  FT_Face ft = nullptr;
  FaceFile file;
  int weight = 400;                              // the face's own
  int pixelSize = 0;                             // the size FreeType is set to now
};

// The face of each thickness: the system's Japanese face, else the
// package's, else whatever the system offers (the menus then lack their
// glyphs, but digits and Latin show). Each thickness is looked up once, each
// file opened once, and all kept until Close. What it misses, it says
// through `warn`.
class FaceFinder {
 public:
  using Warn = std::function<void(const std::string& message)>;
  FaceFinder(const FontSources& sources, Warn warn) : sources_(sources), warn_(std::move(warn)) {}
  ~FaceFinder() { Close(); }
  FaceFinder(const FaceFinder&) = delete;
  FaceFinder& operator=(const FaceFinder&) = delete;

  Face* FaceFor(int thickness);                  // kMinThickness to kMaxThickness; null: none found
  bool LookedUp(int thickness) const { return lookedUp_[thickness]; }
  void Close();                                  // closes every face, and FreeType

 private:
  Face* AlreadyOpen(const FaceFile& file);
  Face* Keep(FT_Face ft, FaceFile file);
  Face* Open(const FaceFile& file);
  Face* Find(int weight);

  const FontSources& sources_;
  Warn warn_;
  FT_Library library_ = nullptr;
  std::unique_ptr<SystemFaces> systemFaces_;
  std::vector<std::unique_ptr<Face>> faces_;
  std::array<Face*, kMaxThickness + 1> byThickness_{};
  std::array<bool, kMaxThickness + 1> lookedUp_{};
};

}  // namespace kit::font
