// One copy of a program per user: an flock on a file named after the window's
// caption, held for the life of the process and released by the system when
// it ends, however it ends.
#pragma once

#include <string>
#include <sys/types.h>

namespace kit {

// The caption as a safe file name: letters, digits, '-' and '_' only, at
// most 64 of them, with a hash of the caption when anything had to change
// so that distinct captions keep distinct locks.
std::string LockFileName(const std::string& caption);

// Where the lock of a caption lives: in the user's runtime folder when it is
// given (an absolute path), else in /tmp with the user id in the name.
std::string LockPathFor(const std::string& caption, const char* runtimeDir, uid_t uid);

class SingleCopyLock {
 public:
  enum class Result {
    Acquired,          // this process is the one copy (or already was)
    HeldElsewhere,     // another process holds the lock
    Failed,            // the lock could not be taken; the reason says why
  };

  SingleCopyLock() = default;
  ~SingleCopyLock() { Release(); }
  SingleCopyLock(const SingleCopyLock&) = delete;
  SingleCopyLock& operator=(const SingleCopyLock&) = delete;

  // Opens the file (never through a link) and takes the lock without
  // waiting. A file that is not a plain file owned by `owner` is refused: in
  // a shared folder another user could have made it first to hold the lock.
  Result Acquire(const std::string& path, uid_t owner, std::string* reason);

  // Takes the lock of a caption for a user at LockPathFor's place, and in
  // /tmp when the runtime folder cannot hold it (missing, read-only, or the
  // file there not a plain file of the user's own). Copies started alike
  // pass over the same folder, so they still meet at one lock.
  Result AcquireFor(const std::string& caption, const char* runtimeDir, uid_t uid, std::string* reason);
  void Release();
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace kit
