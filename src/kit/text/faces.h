// Finding the default face: a sans-serif face with Japanese glyphs, asked of
// fontconfig first, then looked for among the files of the Noto CJK package.
#pragma once

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/text/text.h"

namespace kit::font {

inline constexpr int kMinThickness = 1;
inline constexpr int kMaxThickness = 9;

inline constexpr const char* kDefaultFamily = "Noto Sans CJK JP";

struct FaceFile {
  std::string path;
  int index = 0;                                 // the face inside a collection
  bool japanese = true;                          // shows kana and kanji
};

// fontconfig's configuration, loaded on the first match and kept until the
// object goes (loading it is the slow part of a lookup).
class Fontconfig {
 public:
  Fontconfig() = default;
  ~Fontconfig();
  Fontconfig(const Fontconfig&) = delete;
  Fontconfig& operator=(const Fontconfig&) = delete;

  // The face that fontconfig gives the default family for an OpenType
  // weight (100 to 900); none when fontconfig has no font at all.
  std::optional<FaceFile> Match(int weight);

 private:
  FcConfig* config_ = nullptr;
  bool loadFailed_ = false;
};

// A face opened by FreeType with the file it came from.
struct OpenedFace {
  FT_Face face = nullptr;
  FaceFile file;
};

// The Japanese face of the package's collection nearest to the weight,
// opened; face is null when the package's files are not there.
OpenedFace OpenPackageFace(FT_Library library, int weight, const char* folder);

// The face's own weight (OS/2 table), 400 when it does not say.
int FaceWeight(FT_Face face);

// A face opened, with the size FreeType is set to now.
struct Face {
  FT_Face ft = nullptr;
  FaceFile file;
  int weight = 400;                              // the face's own
  int pixelSize = 0;                             // the size FreeType is set to now
};

// The face of each thickness: fontconfig's Japanese face, else the
// package's, else whatever fontconfig offers (the menus then lack their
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
  std::unique_ptr<Fontconfig> fontconfig_;
  std::vector<std::unique_ptr<Face>> faces_;
  std::array<Face*, kMaxThickness + 1> byThickness_{};
  std::array<bool, kMaxThickness + 1> lookedUp_{};
};

}  // namespace kit::font
