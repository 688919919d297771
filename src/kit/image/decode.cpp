// Reading picture files and telling PNG from JPEG by their first bytes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "kit/image/image.h"

namespace kit {
namespace {

constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t kJpegSignature[] = {0xFF, 0xD8, 0xFF};  // start of image, then a marker

bool StartsWith(const uint8_t* data, size_t size, const uint8_t* prefix, size_t prefixSize) {
  return size >= prefixSize && std::memcmp(data, prefix, prefixSize) == 0;
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Reads the whole of a regular file. Non-blocking, so that a FIFO or a
// device named like a picture cannot stall the open; fstat then turns away
// everything that is not a regular file before a byte is read.
FileIdentity IdentityFrom(const struct stat& info) {
  return {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino), static_cast<int64_t>(info.st_size),
          info.st_mtim.tv_sec, info.st_mtim.tv_nsec, info.st_ctim.tv_sec, info.st_ctim.tv_nsec};
}

bool ReadRegularFile(const char* path, std::vector<uint8_t>* bytes, std::string* reason,
                     std::optional<FileIdentity>* identity) {
  FileDescriptor file(open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.get() < 0) {
    *reason = std::strerror(errno);
    return false;
  }
  struct stat info;
  if (fstat(file.get(), &info) != 0) {
    *reason = std::strerror(errno);
    return false;
  }
  if (identity) *identity = IdentityFrom(info);
  if (S_ISDIR(info.st_mode)) {
    *reason = "is a directory";
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    *reason = "not a regular file";
    return false;
  }
  if (static_cast<unsigned long long>(info.st_size) > kMaxImageFileBytes) {
    *reason = "file larger than " + std::to_string(kMaxImageFileBytes >> 20) + " MiB";
    return false;
  }

  // The size fstat saw is all that is read; a file cut meanwhile is read to its new end.
  bytes->resize(static_cast<size_t>(info.st_size));
  size_t done = 0;
  while (done < bytes->size()) {
    const ssize_t got = read(file.get(), bytes->data() + done, bytes->size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      *reason = std::strerror(errno);
      return false;
    }
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  bytes->resize(done);
  return true;
}

}  // namespace

bool CheckImageSize(long long width, long long height, std::string* reason) {
  if (width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide) return true;
  *reason = "image of " + std::to_string(width) + " x " + std::to_string(height) +
            " pixels refused (sides of 1 to " + std::to_string(kMaxImageSide) + " are accepted)";
  return false;
}

bool DecodeImage(const uint8_t* data, size_t size, Image* out, std::string* reason) {
  if (size == 0) {
    *reason = "empty file";
    return false;
  }
  try {
    Image image;
    bool decoded = false;
    if (StartsWith(data, size, kPngSignature, sizeof kPngSignature))
      decoded = DecodePng(data, size, &image, reason);
    else if (StartsWith(data, size, kJpegSignature, sizeof kJpegSignature))
      decoded = DecodeJpeg(data, size, &image, reason);
    else
      *reason = "not a PNG or JPEG file";
    if (!decoded) return false;
    MeasureAlpha(&image);
    *out = std::move(image);
    return true;
  } catch (const std::bad_alloc&) {
    *reason = "out of memory";
    return false;
  }
}

std::optional<FileIdentity> IdentityOf(const char* path) {
  struct stat info;
  if (stat(path, &info) != 0) return std::nullopt;
  return IdentityFrom(info);
}

bool LoadImageFile(const char* path, Image* out, std::string* reason, std::optional<FileIdentity>* identity) {
  if (identity) identity->reset();
  std::vector<uint8_t> bytes;
  try {
    if (!ReadRegularFile(path, &bytes, reason, identity)) return false;
  } catch (const std::bad_alloc&) {
    *reason = "out of memory";
    return false;
  }
  return DecodeImage(bytes.data(), bytes.size(), out, reason);
}

}  // namespace kit
