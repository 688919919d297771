// Where the program ships its own faces (Windows has no fontconfig, and may
// have no Japanese face at all; nor has a browser): the default face chosen
// among the font files in the program's folder of faces, which the program
// names (beside it on Windows, packed with the page; a file missing there
// taken from the copies the program carries), the way fontconfig chooses
// on Linux, so that the same faces draw the same texts: the default family
// first, then the weight nearest on fontconfig's scale.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "kit/text/faces.h"
#include "kit/system/system.h"

namespace kit::font {
namespace {

bool IsFontFile(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (std::string_view end : {".otf", ".ttf", ".ttc", ".otc"})
    if (lower.size() > end.size() && lower.ends_with(end)) return true;
  return false;
}

// fontconfig's own weight scale, from an OpenType weight (FcWeightFromOpenType).
double FontconfigWeight(int openType) {
  struct Point {
    int openType;
    double fontconfig;
  };
  static constexpr Point kMap[] = {{0, 0},     {100, 0},    {200, 40},   {300, 50},   {350, 55},
                                   {380, 75},  {400, 80},   {500, 100},  {600, 180},  {700, 200},
                                   {800, 205}, {900, 210},  {1000, 215}};
  const int ot = std::clamp(openType, 0, 1000);
  for (size_t i = 1; i < std::size(kMap); ++i) {
    if (ot > kMap[i].openType) continue;
    const Point& a = kMap[i - 1];
    const Point& b = kMap[i];
    return a.fontconfig + (b.fontconfig - a.fontconfig) * (ot - a.openType) / (b.openType - a.openType);
  }
  return kMap[std::size(kMap) - 1].fontconfig;
}

struct Candidate {
  FaceFile file;
  bool family = false;    // of the default family
  double weight = 0;      // on fontconfig's scale
};

std::vector<Candidate> ShippedFaces(const std::string& folder) {
  std::vector<std::string> names;
  if (folder.empty()) return {};
  system::ListProgramFiles(folder, IsFontFile, [&](const std::string& name, uint64_t) {
    names.push_back(name);
    return true;
  });
  std::sort(names.begin(), names.end());   // the folder's own order varies; the choice must not

  std::vector<Candidate> faces;
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return faces;
  for (const std::string& name : names) {
    const std::string path = folder + "/" + name;
    FT_Long count = 1;
    for (FT_Long index = 0; index < count; ++index) {
      FT_Face face = nullptr;
      if (OpenFaceFile(library, path, static_cast<int>(index), &face) != 0) break;
      count = face->num_faces;
      if (FT_IS_SCALABLE(face)) {
        const bool japanese = FT_Get_Char_Index(face, U'プ') != 0 && FT_Get_Char_Index(face, U'漢') != 0;
        faces.push_back({{path, static_cast<int>(index), japanese},
                         face->family_name && std::string_view(face->family_name) == kDefaultFamily,
                         FontconfigWeight(FaceWeight(face))});
      }
      FT_Done_Face(face);
    }
  }
  FT_Done_FreeType(library);
  return faces;
}

}  // namespace

const char* PackageFaceFolder() { return ""; }
bool ShipsFaces() { return true; }

struct SystemFaces::State {
  std::string folder;                            // listed at each match
};

SystemFaces::SystemFaces(const std::string& shippedFolder) : state_(std::make_unique<State>(State{shippedFolder})) {}
SystemFaces::~SystemFaces() = default;

std::optional<FaceFile> SystemFaces::Match(int weight) {
  const std::vector<Candidate> faces = ShippedFaces(state_->folder);
  const double wanted = FontconfigWeight(weight);
  const Candidate* best = nullptr;
  for (const Candidate& face : faces) {
    if (!best || face.family > best->family ||
        (face.family == best->family && std::abs(face.weight - wanted) < std::abs(best->weight - wanted)))
      best = &face;
  }
  if (!best) return std::nullopt;
  return best->file;
}

}  // namespace kit::font
