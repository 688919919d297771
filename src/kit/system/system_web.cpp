// The kit's system in a browser's page (emscripten): the page's clock
// (performance.now), waits that hand the thread back to the browser instead
// of sleeping on it (clock_nanosleep spins there), no lock (each page is a
// copy of its own), the files packed with the page (files_posix.cpp reads
// them), and a start-up failure told to the page.
#include <emscripten.h>

#include <cstdio>
#include <ctime>

#include "kit/system/page.h"
#include "kit/system/system.h"

namespace kit::system {
namespace {

int64_t pendingDeadline = 0;   // the pacer's last deadline, waited for at the end of the pass
int64_t passes = 0;

// Waits, off the browser's thread, for the first animation frame at or
// after `due` less half the frames' period (the median of the last eight);
// at least one frame. The page's clock is the pacer's.
EM_ASYNC_JS(void, await_animation_frame, (double due), {
  const frames = Module.webFrames || (Module.webFrames = {last: 0, gaps: []});
  await new Promise(resolve => {
    const step = () => {
      const now = performance.now();
      if (frames.last > 0) {
        frames.gaps.push(now - frames.last);
        if (frames.gaps.length > 8) frames.gaps.shift();
      }
      frames.last = now;
      const gaps = frames.gaps.slice().sort((a, b) => a - b);
      const period = gaps.length ? gaps[gaps.length >> 1] : 1000 / 60;
      if (now >= due - period / 2) resolve();
      else requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
  });
});

EM_JS(void, tell_page, (int what, double passes, const char* line), {
  const page = Module.page;
  if (!page) return;
  if (what === 0) page.pass(passes);
  else if (what === 1) page.ended();
  else page.failed(UTF8ToString(line));
});

}  // namespace

int64_t MonotonicNanos() { return static_cast<int64_t>(emscripten_get_now() * 1e6); }

// Kept: the deadline is waited for where the pass ends (page::AwaitNextPass),
// since the browser's thread cannot sleep in the middle of a pass.
void SleepUntil(int64_t deadline) { pendingDeadline = deadline; }

uint64_t WallClockNanos() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1'000'000'000u + static_cast<uint64_t>(now.tv_nsec);
}

CopyLock TakeCopyLock(const std::string&, std::string*) { return CopyLock::Acquired; }
void ReleaseCopyLock() {}

bool ThreadsAvailable() { return false; }

bool EnterProgramFolder(std::string*) { return true; }   // the packed files are at the top, img/ and fonts/

void SayStartFailure(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  tell_page(2, 0, line.c_str());
}

namespace page {

void AwaitNextPass() {
  const int64_t due = pendingDeadline;
  pendingDeadline = 0;
  tell_page(0, static_cast<double>(++passes), nullptr);
  await_animation_frame(static_cast<double>(due) / 1e6);
}

void SayEnded() { tell_page(1, static_cast<double>(passes), nullptr); }

}  // namespace page
}  // namespace kit::system
