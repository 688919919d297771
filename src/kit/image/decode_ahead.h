// Pictures decoded ahead: the first picture asked for in a folder sets the
// processor's other cores decoding the folder's other pictures, while the
// caller goes on asking for them one at a time, in its own order. Each ask
// gets exactly what reading the file then would give (the same picture, or
// the same failure and reason): a result is taken only if the file is still
// the one that was read, and a picture no core has begun is read by the
// caller itself.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "kit/image/image.h"

namespace kit {

class ImageReader {
 public:
  static constexpr size_t kMaxFiles = 512;                        // a folder with more is read one by one
  static constexpr size_t kMaxFolderBytes = size_t{256} << 20;    // and one whose files are larger in all
  static constexpr size_t kMaxHeldBytes = size_t{256} << 20;      // decoded and not asked for yet, at most

  ImageReader();
  ~ImageReader();
  ImageReader(const ImageReader&) = delete;
  ImageReader& operator=(const ImageReader&) = delete;

  // As LoadImageFile.
  bool Load(const char* path, Image* out, std::string* reason);

  // Waits for the cores' work and forgets what they decoded; a folder is
  // read ahead again only after this.
  void Stop();

  // Waits until the cores have decoded all they may take ahead of the asks
  // (every file begun, or as much as may be held), so that a test's asks
  // after it find their pictures decoded ahead.
  void WaitForCores();

 private:
  struct Decoding;
  void JoinWorkers();
  void StartFolder(const std::string& prefix);
  void Work();
  Decoding* Find(const char* path);

  std::mutex mutex_;
  std::condition_variable decoded_;
  std::vector<std::unique_ptr<Decoding>> files_; // sorted by name; set while no core works
  size_t next_ = 0;                              // the first file a core may still take
  size_t heldBytes_ = 0;
  bool stopping_ = false;
  std::set<std::string> foldersSeen_;
  std::vector<std::thread> workers_;
};

}  // namespace kit
