// The Noto CJK package's collections, the fallback when the system's faces
// (faces_fontconfig.cpp, faces_shipped.cpp) have nothing to offer.
#include "kit/text/faces.h"

#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>
#include <vector>

#include "kit/system/system.h"

namespace kit::font {
namespace {

// The package names its collections after their weight: NotoSansCJK-Bold.ttc.
std::optional<int> PackageFileWeight(std::string_view name) {
  constexpr std::string_view prefix = "NotoSansCJK-", suffix = ".ttc";
  // The strict bound demands at least one character of style: "NotoSansCJK-.ttc", exactly 16
  // characters, is refused.
  if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix))
    return std::nullopt;
  const std::string_view style = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  struct StyleWeight {
    std::string_view style;
    int weight;
  };
  static constexpr StyleWeight kStyles[] = {
      {"Thin", 100}, {"Light", 300}, {"DemiLight", 350}, {"Regular", 400},
      {"Medium", 500}, {"Bold", 700}, {"Black", 900},
  };
  for (const auto& entry : kStyles)
    if (entry.style == style) return entry.weight;
  // An unlisted style gives no weight, so the caller skips that file.
  return std::nullopt;
}

struct PackageFile {
  std::string path;
  int weight;
};

// The package's collections, nearest to the weight first.
std::vector<PackageFile> PackageFilesByNearness(const char* folder, int weight) {
  std::vector<PackageFile> files;
  // With an error code, a folder that cannot be opened gives an empty range instead of an
  // exception, and so an empty list.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (const auto fileWeight = PackageFileWeight(name)) files.push_back({entry.path().string(), *fileWeight});
  }
  // Ties go to the lighter file, which keeps the order independent of how the folder is listed:
  // for weight 600, Medium (500) and Bold (700) are both 100 away, and Medium comes first.
  std::sort(files.begin(), files.end(), [weight](const PackageFile& a, const PackageFile& b) {
    const int da = std::abs(a.weight - weight), db = std::abs(b.weight - weight);
    return da != db ? da < db : a.weight < b.weight;
  });
  return files;
}

// Opens the collection's face of the default family, trying its faces in order.
OpenedFace OpenFamilyFace(FT_Library library, const std::string& path) {
  FT_Face probe = nullptr;
  // Index -1 only asks FreeType how many faces the file holds; the probe must still be released.
  if (FT_New_Face(library, path.c_str(), -1, &probe) != 0) return {};
  const FT_Long faces = probe->num_faces;
  FT_Done_Face(probe);
  for (FT_Long index = 0; index < faces; ++index) {
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), index, &face) != 0) continue;
    // family_name may be null, so it is tested before the comparison. The matching face is
    // returned open and the caller must close it; the others are closed below.
    if (face->family_name && std::string_view(face->family_name) == kDefaultFamily)
      return {face, {path, static_cast<int>(index), true}};
    FT_Done_Face(face);
  }
  return {};
}

}  // namespace

OpenedFace OpenPackageFace(FT_Library library, int weight, const char* folder) {
  // A nearer file that does not open or lacks the family is passed over for the next nearest.
  for (const auto& file : PackageFilesByNearness(folder, weight)) {
    OpenedFace opened = OpenFamilyFace(library, file.path);
    if (opened.face) return opened;
  }
  return {};
}

int FaceWeight(FT_Face face) {
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  // FreeType marks a missing OS/2 table with version 0xFFFF, and a font that is not SFNT gives
  // null. A class outside 1 to 1000 also counts as 400.
  if (!os2 || os2->version == 0xFFFF || os2->usWeightClass < 1 || os2->usWeightClass > 1000) return 400;
  return os2->usWeightClass;
}

FT_Error OpenFaceFile(FT_Library library, const std::string& path, int index, FT_Face* face) {
  // A file on disk wins over the carried copy. FT_New_Memory_Face does not copy the bytes, so they
  // must outlive the face. With neither, FT_New_Face below supplies the error code.
  if (!system::IdentityOf(path.c_str()))
    if (const auto carried = system::CarriedFile(path))
      return FT_New_Memory_Face(library, carried->data(), static_cast<FT_Long>(carried->size()), index, face);
  return FT_New_Face(library, path.c_str(), index, face);
}

}  // namespace kit::font
