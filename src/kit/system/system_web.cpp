// The kit's system in a browser's page (emscripten): the page's clock
// (performance.now), waits that hand the thread back to the browser instead
// of sleeping on it (clock_nanosleep spins there), no lock (each page is a
// copy of its own), the files packed with the page (files_posix.cpp reads
// them), and what the player is told shown on the page. The page's script (tools/web/page)
// gives Module.page, which hears of every pass, a failure and a warning.
#include <emscripten.h>

#include <cstdio>
#include <ctime>

#include "kit/system/system.h"

namespace kit::system {
namespace {

int64_t pendingDeadline = 0;   // the pacer's last deadline, waited for at the end of the pass
double passes = 0;

// Waits, with the thread given back to the browser, for the first animation
// frame at or after `due` (the page's clock, in milliseconds) less half the
// frames' period (the median of the last eight gaps); at least one frame.
// The frames may come at any rate: the passes keep the pacer's deadlines.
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
      if (now < due - period / 2) return requestAnimationFrame(step);
      frames.resumed = now;   // the next pass starts (for the bench)
      resolve();
    };
    requestAnimationFrame(step);
  });
});

EM_JS(void, tell_page_pass, (double passes), {
  if (Module.page) Module.page.pass(passes);
});

EM_JS(void, tell_page_failure, (const char* line), {
  if (Module.page) Module.page.failed(UTF8ToString(line));
});

EM_JS(void, tell_page_warning, (const char* text), {
  if (Module.page) Module.page.warned(UTF8ToString(text));
});

}  // namespace

int64_t MonotonicNanos() { return static_cast<int64_t>(emscripten_get_now() * 1e6); }

// Kept: returns at once, before the deadline; the wait for it is the pass's
// end (AwaitNextPass), since the browser's thread cannot sleep inside a pass.
void SleepUntil(int64_t deadline) { pendingDeadline = deadline; }

void AwaitNextPass() {
  const int64_t due = pendingDeadline;   // none (0) after a late pass: the next frame
  pendingDeadline = 0;
  tell_page_pass(++passes);
  await_animation_frame(static_cast<double>(due) / 1e6);
}

uint64_t WallClockNanos() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1'000'000'000u + static_cast<uint64_t>(now.tv_nsec);
}

CopyLock TakeCopyLock(const std::string&, std::string*) { return CopyLock::Acquired; }
void ReleaseCopyLock() {}

bool ThreadsAvailable() { return false; }

bool EnterProgramFolder(std::string*) { return true; }   // the packed files are at the top: img/, fonts/

// A failure is shown on the page, with a way to try again; a warning (the
// game goes on) is the console's and the page's window.quintarel.warning.
void TellPlayer(Tone tone, const std::string&, const std::string& sentence, const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  const std::string text = sentence.empty() ? line : sentence + "\n\n" + line;
  if (tone == Tone::Failure) tell_page_failure(text.c_str());
  else tell_page_warning(text.c_str());
}

FilesPlace ProgramFilesPlace() { return FilesPlace::PackedWithPage; }

void EndAtOnce(std::string_view line, int status) {
  const std::string text(line);
  std::fputs(text.c_str(), stderr);
  tell_page_failure(text.c_str());
  emscripten_force_exit(status);
  __builtin_unreachable();
}

}  // namespace kit::system
