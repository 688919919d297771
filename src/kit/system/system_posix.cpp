// The kit's system on Linux (and any POSIX system): CLOCK_MONOTONIC and
// clock_nanosleep, an flock'd file; its files are files_posix.cpp's.
#include "kit/system/system.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "kit/system/single_copy_posix.h"

namespace kit::system {
namespace {

constexpr int64_t kNanosPerSecond = 1'000'000'000;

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

void AwaitPass(int64_t deadline, Picture) {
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

bool ThreadsAvailable() { return true; }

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

FilesPlace ProgramFilesPlace() { return FilesPlace::StartFolder; }

}  // namespace kit::system
