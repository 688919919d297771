#include <utility>

#include "kit/image/image.h"

namespace kit {

int ImageStore::Add(Image image) {
  images_.push_back(std::move(image));
  return static_cast<int>(images_.size() - 1);
}

const Image* ImageStore::Find(int handle) const {
  if (handle < 0 || static_cast<size_t>(handle) >= images_.size()) return nullptr;
  return &images_[static_cast<size_t>(handle)];
}

void ImageStore::Clear() {
  images_.clear();
  images_.shrink_to_fit();
}

}  // namespace kit
