// The kit's system on Linux (and any POSIX system): CLOCK_MONOTONIC and
// clock_nanosleep, an flock'd file, open/fstat/read, opendir.
#include "kit/system/system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <new>

#include "kit/system/single_copy_posix.h"

namespace kit::system {
namespace {

constexpr int64_t kNanosPerSecond = 1'000'000'000;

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

// Held from the first start to the end of the process: a copy that is
// shutting down still counts as running.
SingleCopyLock& TheCopyLock() {
  static SingleCopyLock lock;
  return lock;
}

}  // namespace

int64_t MonotonicNanos() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * kNanosPerSecond + now.tv_nsec;
}

void SleepUntil(int64_t deadline) {
  const timespec until{static_cast<time_t>(deadline / kNanosPerSecond),
                       static_cast<long>(deadline % kNanosPerSecond)};
  // An absolute deadline survives a signal: sleep again to the same instant.
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
  }
}

uint64_t WallClockNanos() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1'000'000'000u + static_cast<uint64_t>(now.tv_nsec);
}

CopyLock TakeCopyLock(const std::string& caption, std::string* reason) {
  switch (TheCopyLock().AcquireFor(caption, std::getenv("XDG_RUNTIME_DIR"), getuid(), reason)) {
    case SingleCopyLock::Result::Acquired: return CopyLock::Acquired;
    case SingleCopyLock::Result::HeldElsewhere: return CopyLock::HeldElsewhere;
    case SingleCopyLock::Result::Failed: break;
  }
  return CopyLock::Failed;
}

void ReleaseCopyLock() { TheCopyLock().Release(); }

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

bool EnterProgramFolder(std::string*) { return true; }

void EndAtOnce(std::string_view line, int status) {
  (void)!write(STDERR_FILENO, line.data(), line.size());
  _exit(status);
}

// A Linux player who started the game from a terminal sees its line there;
// one started from a desktop's menu has a launcher that enters the data folder.
void TellPlayer(Tone, const std::string&, const std::string&, const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
}

DataAdvice AdviceForMissingData(const std::string& folders, const std::string&) {
  return {"in ", "start the game from the folder that holds " + folders};
}

}  // namespace kit::system
