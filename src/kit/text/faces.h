// Finding the default face: a sans-serif face with Japanese glyphs, asked of
// fontconfig first, then looked for among the files of the Noto CJK package.
#pragma once

#ifndef KIT_NO_FONTCONFIG
#include <fontconfig/fontconfig.h>
#else
typedef struct _FcConfig FcConfig;             // never made: see faces_shipped.cpp
#endif
#include <ft2build.h>
#include FT_FREETYPE_H

#include <optional>
#include <string>

namespace kit::font {

inline constexpr const char* kDefaultFamily = "Noto Sans CJK JP";

struct FaceFile {
  std::string path;
  int index = 0;                                 // the face inside a collection
  bool japanese = true;                          // shows kana and kanji
};

// fontconfig's configuration, loaded on the first match and kept until the
// object goes (loading it is the slow part of a lookup). Where the program
// ships its faces instead (KIT_NO_FONTCONFIG, on Windows), the same choice
// made among the faces in the `fonts` folder beside it (faces_shipped.cpp).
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

}  // namespace kit::font
