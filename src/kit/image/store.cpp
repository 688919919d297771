/*
 * Keeps decoded pictures in a vector whose index is the handle, each beside one cached copy for
 * the density last asked for. AtDensity checks whether that copy still fits and, if not, has
 * MakeCopy load it from the dense folder or fall back to Enlarge. Asking for another density
 * replaces the copy.
 */
#include <cstdio>
#include <new>
#include <utility>

#include "kit/image/image.h"

namespace kit {

std::string DensePath(const std::string& path, int density) {
  const size_t slash = path.find_last_of('/');
  // Without a slash the name starts at 0, so "a.png" at density 2 gives "2x/a.png".
  const size_t name = slash == std::string::npos ? 0 : slash + 1;
  return path.substr(0, name) + std::to_string(density) + "x/" + path.substr(name);
}

Image Enlarge(const Image& image, int density) {
  Image large;
  large.width = image.width * density;
  large.height = image.height * density;
  large.pixels.resize(static_cast<size_t>(large.width) * large.height);
  for (int y = 0; y < large.height; ++y) {
    const uint32_t* from = image.pixels.data() + static_cast<size_t>(y / density) * image.width;
    uint32_t* to = large.pixels.data() + static_cast<size_t>(y) * large.width;
    // Integer division repeats pixels: at density 2, x 0 and 1 read source pixel 0, x 2 and 3 read
    // pixel 1.
    for (int x = 0; x < large.width; ++x) to[x] = from[x / density];
  }
  MeasureAlpha(&large);
  return large;
}

int ImageStore::Add(Image image, std::string path) {
  // Growing the vector can move its entries, so pointers from Find or AtDensity must not be kept
  // across an Add.
  images_.push_back({std::move(image), std::move(path), 1, {}});
  return static_cast<int>(images_.size() - 1);
}

const Image* ImageStore::Find(int handle) const {
  if (handle < 0 || static_cast<size_t>(handle) >= images_.size()) return nullptr;
  return &images_[static_cast<size_t>(handle)].image;
}

const Image* ImageStore::AtDensity(int handle, int density) {
  if (handle < 0 || static_cast<size_t>(handle) >= images_.size()) return nullptr;
  Picture& picture = images_[static_cast<size_t>(handle)];
  const Image& image = picture.image;
  // Enlarge indexes by width and height unchecked, so a pixel count that disagrees with them must
  // stop here.
  if (density <= 1 || image.pixels.empty() ||
      image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
    return &picture.image;   // at 1, or not a picture (drawn as nothing)
  if (picture.copyDensity != density) {
    try {
      picture.copy = MakeCopy(picture, density);
    } catch (const std::bad_alloc&) {
      std::fprintf(stderr, "kit: no memory for \"%s\" at density %d; not drawn\n", picture.path.c_str(), density);
      picture.copy = Image{};
    }
    // Set after a failed allocation too, so the empty copy stands and later draws at this density
    // neither retry nor repeat the message.
    picture.copyDensity = density;
  }
  return &picture.copy;
}

void ImageStore::MakeCopies(int density) {
  for (size_t handle = 0; handle < images_.size(); ++handle) AtDensity(static_cast<int>(handle), density);
}

Image ImageStore::MakeCopy(const Picture& picture, int density) const {
  const Image& image = picture.image;
  if (!picture.path.empty()) {
    const std::string path = DensePath(picture.path, density);
    const char* name = path.c_str();
    Image copy;
    std::string reason;
    // No copy at all is no fault: the picture is enlarged.
    if (IdentityOf(name)) {
      if (!(reader_ ? reader_(name, &copy, &reason) : LoadImageFile(name, &copy, &reason))) {
        std::fprintf(stderr, "kit: cannot load image \"%s\": %s; \"%s\" enlarged instead\n", name, reason.c_str(),
                     picture.path.c_str());
      } else if (copy.width != image.width * density || copy.height != image.height * density) {
        std::fprintf(stderr, "kit: image \"%s\" refused: %d x %d, not %d times \"%s\" (%d x %d); enlarged instead\n",
                     name, copy.width, copy.height, density, picture.path.c_str(), image.width, image.height);
      } else {
        return copy;
      }
    }
  }
  return Enlarge(image, density);
}

void ImageStore::Clear() {
  // Handles start again from 0 after this, and earlier pointers are dead.
  images_.clear();
  images_.shrink_to_fit();
}

}  // namespace kit
