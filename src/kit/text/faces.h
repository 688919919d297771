// Finding the default face: a sans-serif face with Japanese glyphs, asked of
// the system's faces first, then looked for among the files of the Noto CJK
// package.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <optional>
#include <string>

namespace kit::font {

inline constexpr const char* kDefaultFamily = "Noto Sans CJK JP";

struct FaceFile {
  std::string path;
  int index = 0;                                 // the face inside a collection
  bool japanese = true;                          // shows kana and kanji
};

// The system's faces, one side chosen by the build: fontconfig's on Linux
// (faces_fontconfig.cpp); on Windows, which has no fontconfig and may have
// no Japanese face at all, and in a browser, the faces shipped in the
// program's folder of faces, chosen the way fontconfig chooses
// (faces_shipped.cpp).
class SystemFaces {
 public:
  explicit SystemFaces(const std::string& shippedFolder);   // looked at only where the faces are shipped
  ~SystemFaces();
  SystemFaces(const SystemFaces&) = delete;
  SystemFaces& operator=(const SystemFaces&) = delete;

  // The face the system gives the default family for an OpenType weight
  // (100 to 900); none when it has no font at all.
  std::optional<FaceFile> Match(int weight);

 private:
  struct State;                                  // the side's own
  std::unique_ptr<State> state_;
};

// Where the Noto CJK package's collections are looked for by default: its
// folder on Linux; none where the faces are shipped (the program's folder
// of faces then, TextRenderer::SetShippedFaces).
const char* PackageFaceFolder();

// True where the program ships the faces it draws with (Windows, a
// browser), without which it draws no text; false where the system has them.
bool ShipsFaces();

// A face opened by FreeType with the file it came from.
struct OpenedFace {
  FT_Face face = nullptr;
  FaceFile file;
};

// The Japanese face of the package's collection nearest to the weight,
// opened; face is null when the package's files are not there.
OpenedFace OpenPackageFace(FT_Library library, int weight, const char* folder);

// FT_New_Face, or where the path names no file, FT_New_Memory_Face on the
// copy the program carries of it (system::CarriedFile), if any: the faces
// of the program's own folder, file by file, as its pictures are read.
FT_Error OpenFaceFile(FT_Library library, const std::string& path, int index, FT_Face* face);

// The face's own weight (OS/2 table), 400 when it does not say.
int FaceWeight(FT_Face face);

}  // namespace kit::font
