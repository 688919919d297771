// The kit's files on any POSIX system (Linux, and the browser's files
// packed with the page): open/fstat/read and opendir.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "kit/system/system.h"

namespace kit::system {
namespace {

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

FileIdentity IdentityFrom(const struct stat& info) {
  return {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino), static_cast<int64_t>(info.st_size),
          info.st_mtim.tv_sec, info.st_mtim.tv_nsec, info.st_ctim.tv_sec, info.st_ctim.tv_nsec};
}

}  // namespace

// Non-blocking, so that a FIFO or a device named like a picture cannot stall
// the open; fstat then turns away everything that is not a regular file
// before a byte is read.
bool ReadRegularFile(const char* path, size_t maxBytes, std::vector<uint8_t>* bytes, std::string* reason,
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
  if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
    *reason = "file larger than " + std::to_string(maxBytes >> 20) + " MiB";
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

std::optional<FileIdentity> IdentityOf(const char* path) {
  struct stat info;
  if (stat(path, &info) != 0) return std::nullopt;
  return IdentityFrom(info);
}

bool ListRegularFiles(const std::string& folder, const std::function<bool(std::string_view name)>& wanted,
                      const std::function<bool(const std::string& name, uint64_t size)>& found) {
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
  if (!dir) return false;
  while (const dirent* entry = readdir(dir.get())) {
    if (!wanted(entry->d_name)) continue;
    struct stat info;   // through a link, to what it names
    if (fstatat(dirfd(dir.get()), entry->d_name, &info, 0) != 0 || !S_ISREG(info.st_mode)) continue;
    if (!found(entry->d_name, static_cast<uint64_t>(info.st_size))) break;
  }
  return true;
}

// A POSIX program carries no files inside itself: its folders are all it has.
std::optional<std::span<const uint8_t>> CarriedFile(std::string_view) { return std::nullopt; }
void ListCarriedFiles(std::string_view, const std::function<void(const std::string&, uint64_t)>&) {}

}  // namespace kit::system
