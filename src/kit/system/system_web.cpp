// The kit's system in a browser's page (emscripten): the page's clock
// (performance.now), a pass's end that hands the thread back to the browser
// until the animation frame of the next pass instead of sleeping on it
// (clock_nanosleep spins there), no lock (each page is a
// copy of its own), the files packed with the page (files_posix.cpp reads
// them), and what the player is told shown on the page. The page's script (dists/web/page)
// gives Module.page, which hears of every pass, a failure and a warning.
#include <emscripten.h>

#include <cstdio>
#include <ctime>

#include "kit/system/system.h"

namespace kit::system {
namespace {

double passes = 0;

// The page's animation frames as the waits have seen them
// (Module.webFrames): `at`, the time of the frame under way, whose passes
// run before the browser draws it (0 once the thread has been handed back
// for a timer, or before the first frame); `gaps`, the last eight between
// one frame and the next, whose median is the frames' period (a 60th of a
// second until one is known); `due`, the deadline last waited for;
// `resumed`, when the pass under way began (for the bench).
//
// A pass takes the frame nearest its deadline (`due`, the page's clock in
// milliseconds): that is the frame under way when the deadline comes
// before half a period after it, and the pass then runs at once, in the
// same frame, whose picture is the last pass's. Real frames come a little
// early or late around their times; a pass that took only the frames after
// its deadline would wait a whole frame more about half the time. A frame
// whose callback comes after the deadline (the browser was busy) is the
// pass's too: a late pass goes on at once, as the pacer says, else every
// late callback would push the passes a frame on until the pacer skipped
// one.
EM_JS(int, frame_under_way_takes, (double due), {
  const frames = Module.webFrames || (Module.webFrames = {
    at: 0, gaps: [], due: 0, resumed: 0,
    period() {
      const gaps = this.gaps.slice().sort((a, b) => a - b);
      return gaps.length ? gaps[gaps.length >> 1] : 1000 / 60;
    },
    nearest(at, due) { return due <= at + this.period() / 2 || due <= performance.now(); },
  });
  if (!frames.at || !frames.nearest(frames.at, due)) return 0;
  frames.resumed = performance.now();
  return 1;
});

// Otherwise the thread is handed back to the browser: for the animation
// frame nearest the deadline, or, while the picture stands (nothing to
// draw), for a timer at the deadline, asking the browser for no frames.
EM_ASYNC_JS(void, await_deadline, (double due, int standing), {
  const frames = Module.webFrames;
  frames.due = due;
  if (standing) {
    frames.at = 0;
    await new Promise(resolve => setTimeout(resolve, Math.max(0, due - performance.now())));
  } else {
    await new Promise(resolve => {
      const step = at => {
        if (frames.at > 0) {
          frames.gaps.push(at - frames.at);
          if (frames.gaps.length > 8) frames.gaps.shift();
        }
        frames.at = at;
        if (!frames.nearest(at, due)) return requestAnimationFrame(step);
        resolve();
      };
      requestAnimationFrame(step);
    });
  }
  frames.resumed = performance.now();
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

// Mended: each pass waited for an animation frame of its own, so that at
// fewer than 60 frames a second the pacer found every other deadline
// passed and skipped it: at 30 (a phone saving its battery) the game played
// at half speed, at 50 a sixth too slow. A frame now runs every pass whose
// deadline it is nearest; only a stall (no frames for longer) skips
// deadlines, as on the desktops.
void AwaitPass(int64_t deadline, Picture picture) {
  tell_page_pass(++passes);
  const double due = static_cast<double>(deadline) / 1e6;
  if (!frame_under_way_takes(due)) await_deadline(due, picture == Picture::Standing);
}

uint64_t WallClockNanos() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1'000'000'000u + static_cast<uint64_t>(now.tv_nsec);
}

CopyLock TakeCopyLock(const std::string&, std::string*) { return CopyLock::Acquired; }
void ReleaseCopyLock() {}

bool ThreadsAvailable() { return false; }

bool EnterProgramFolder(std::string*) { return true; }   // the packed files are at the top

// A failure is shown on the page, with a way to try again; a warning (the
// game goes on) is the console's and the page's (its warned hook).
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
