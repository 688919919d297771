/*
 * Turns a caption into a lock file's path and holds an flock on that file through an open
 * descriptor. AcquireFor tries the preferred path, then the one in /tmp, handing each to Acquire.
 * Acquire checks the file it opened before locking it and keeps the descriptor in fd_, which
 * Release closes to give the lock up.
 */
#include "kit/system/single_copy_posix.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace kit {
namespace {

constexpr size_t kMaxNameLength = 64;

bool IsSafeChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

uint32_t Fnv1a(const std::string& text) {
  uint32_t hash = 2166136261u;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 16777619u;
  }
  return hash;
}

}  // namespace

std::string LockFileName(const std::string& caption) {
  std::string name;
  bool changed = caption.empty() || caption.size() > kMaxNameLength;
  for (char c : caption.substr(0, kMaxNameLength)) {
    if (IsSafeChar(c)) {
      name += c;
    } else {
      name += '_';
      changed = true;
    }
  }
  // "my game" becomes "my_game-" and eight hex digits, so it cannot share a lock with "my_game",
  // which stays as it is; an empty caption gives the digits alone.
  if (changed) {
    char hash[16];
    std::snprintf(hash, sizeof hash, "%s%08x", name.empty() ? "" : "-", Fnv1a(caption));
    name += hash;
  }
  return name;
}

std::string LockPathFor(const std::string& caption, const char* runtimeDir, uid_t uid) {
  if (runtimeDir && runtimeDir[0] == '/') return std::string(runtimeDir) + "/" + LockFileName(caption) + ".lock";
  return "/tmp/" + LockFileName(caption) + "-" + std::to_string(uid) + ".lock";
}

SingleCopyLock::Result SingleCopyLock::Acquire(const std::string& path, uid_t owner, std::string* reason) {
  if (held()) return Result::Acquired;
  // Close-on-exec matters: a program started from this one would otherwise inherit the descriptor
  // and keep the lock after this process ends.
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    *reason = "cannot open the lock file " + path + ": " + std::strerror(errno);
    return Result::Failed;
  }
  auto refuse = [&](const std::string& why) {
    close(fd);
    *reason = "the lock file " + path + " " + why;
    return Result::Failed;
  };
  struct stat info {};
  if (fstat(fd, &info) != 0) return refuse(std::string("cannot be examined: ") + std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return refuse("is not a plain file");
  if (info.st_uid != owner) return refuse("belongs to another user");
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) {
      close(fd);
      return Result::HeldElsewhere;
    }
    return refuse(std::string("cannot be locked: ") + std::strerror(errno));
  }
  fd_ = fd;
  return Result::Acquired;
}

SingleCopyLock::Result SingleCopyLock::AcquireFor(const std::string& caption, const char* runtimeDir, uid_t uid,
                                                  std::string* reason) {
  const std::string preferred = LockPathFor(caption, runtimeDir, uid);
  const std::string fallback = LockPathFor(caption, nullptr, uid);
  const Result result = Acquire(preferred, uid, reason);
  // HeldElsewhere must not fall through to /tmp, where a second copy could take a different lock
  // and run beside the first.
  if (result != Result::Failed || preferred == fallback) return result;
  std::string why;
  const Result second = Acquire(fallback, uid, &why);
  if (second == Result::Failed) *reason += "; " + why;
  return second;
}

// The file itself stays: unlinking it could let two copies lock different files under one path.
void SingleCopyLock::Release() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

}  // namespace kit
