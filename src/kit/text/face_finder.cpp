/*
 * Resolves a thickness to an open FreeType face and remembers the answer until Close. FaceFor
 * replies from its table or runs Find, which starts FreeType on first need and tries its sources
 * in order. Open and Keep both consult AlreadyOpen, so thicknesses that lead to the same path and
 * index share one Face. faces_ owns the faces, while byThickness_ only points at them.
 */
#include "kit/text/face_finder.h"

#include <optional>
#include <utility>

namespace kit::font {

void FaceFinder::Close() {
  // Faces go before the library: FT_Done_FreeType destroys any still open, which would leave these
  // handles dangling.
  for (auto& face : faces_) FT_Done_Face(face->ft);
  faces_.clear();
  byThickness_.fill(nullptr);
  lookedUp_.fill(false);
  systemFaces_.reset();
  if (library_) FT_Done_FreeType(library_);
  library_ = nullptr;
}

Face* FaceFinder::FaceFor(int thickness) {
  // A separate flag, since null is also a valid answer: a failed search is not repeated, nor its
  // warning. Thickness 4 asks for weight 400.
  if (!lookedUp_[thickness]) {
    lookedUp_[thickness] = true;
    byThickness_[thickness] = Find(thickness * 100);
  }
  return byThickness_[thickness];
}

Face* FaceFinder::AlreadyOpen(const FaceFile& file) {
  for (auto& face : faces_)
    if (face->file.path == file.path && face->file.index == file.index) return face.get();
  return nullptr;
}

// Keeps a face just opened, unless the same one is open already.
Face* FaceFinder::Keep(FT_Face ft, FaceFile file) {
  // Keep takes over ft, so a duplicate is closed here.
  if (Face* same = AlreadyOpen(file)) {
    FT_Done_Face(ft);
    return same;
  }
  auto face = std::make_unique<Face>();
  face->ft = ft;
  face->file = std::move(file);
  face->weight = FaceWeight(ft);
  faces_.push_back(std::move(face));
  return faces_.back().get();
}

Face* FaceFinder::Open(const FaceFile& file) {
  if (Face* same = AlreadyOpen(file)) return same;
  FT_Face ft = nullptr;
  if (OpenFaceFile(library_, file.path, file.index, &ft) != 0) return nullptr;
  if (!FT_IS_SCALABLE(ft)) {              // a bitmap font cannot take the sizes asked
    FT_Done_Face(ft);
    return nullptr;
  }
  return Keep(ft, file);
}

Face* FaceFinder::Find(int weight) {
  if (!library_ && FT_Init_FreeType(&library_) != 0) {
    library_ = nullptr;
    warn_("cannot start FreeType; texts will not be drawn");
    return nullptr;
  }
  std::optional<FaceFile> matched;
  if (sources_.systemFaces) {
    if (!systemFaces_) systemFaces_ = std::make_unique<SystemFaces>(sources_.shippedFolder);
    matched = systemFaces_->Match(weight);
    // A match without Japanese glyphs is held back until the package has been tried.
    if (matched && matched->japanese)
      if (Face* face = Open(*matched)) return face;
  }
  if (!sources_.packageFolder.empty()) {
    const OpenedFace opened = OpenPackageFace(library_, weight, sources_.packageFolder.c_str());
    if (opened.face) return Keep(opened.face, opened.file);
  }
  if (matched && !matched->japanese) {
    if (Face* face = Open(*matched)) {
      warn_("no font with Japanese glyphs found; texts use a font without them");
      return face;
    }
  }
  warn_("no font found for texts (fontconfig has none, nor has \"" + sources_.packageFolder +
        "\"); texts will not be drawn");
  return nullptr;
}

}  // namespace kit::font
