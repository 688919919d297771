// What the SDL platform asks of the window system that shows its window.
// One side per system that needs anything of its own (x11/, wayland/,
// windows/, web/), and a plain side (plain/) for every other: the platform takes
// the side of SDL's video driver when the window is made (drivers/) and
// never names a system itself.
#pragma once

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "kit/sdl/window_system/density.h"
#include "kit/system/system.h"

namespace kit::sdl {

// A way of showing frames that a window system has of its own, beside SDL's
// (the window's surface, a renderer): memory lent by the rule of
// platform::FrameMemory (kit/platform.h), a Show standing for the Present.
class WindowOutput {
 public:
  virtual ~WindowOutput() = default;
  virtual uint32_t* Memory() = 0;
  virtual void WindowResized(int width, int height) = 0;   // in pixels
  virtual bool Show(const uint32_t* pixels) = 0;           // false: the window wants another frame
  virtual bool ConnectionLost() const = 0;                 // the display went: nothing more can be shown
  virtual int64_t FramesLeftOut() const = 0;               // so far, for the benchmark
  virtual const char* MechanismName() const = 0;
};

// Which of SDL's ways the frames take where the system has none of its own:
// the window's surface first, then a renderer; a renderer that is software
// only (where the processor would draw OpenGL: the window's surface costs
// less and shows the same).
struct SdlWays {
  bool windowSurfaceFirst = false;
  bool softwareOnly = false;
};

// The game's table of keys by their places on a US keyboard.
struct GameKeyPlaces {
  std::vector<SDL_Scancode> played;              // by their places
  std::vector<SDL_Scancode> byLabel;             // letters, by the labels of the player's layout
  std::vector<SDL_Scancode> fullScreen;          // the window's: full screen
  std::vector<SDL_Scancode> fullScreenWithAlt;   // the window's with Alt held, played without
};

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  // From the window's making to its end: the ends of it that SDL does not
  // report as a close, and the changes of the key layout that SDL does not
  // hear. Notice is given every SDL_SYSWMEVENT meanwhile.
  virtual void Watch(SDL_Window* window) = 0;
  virtual void Unwatch() = 0;
  virtual void Notice(const SDL_SysWMmsg* message) = 0;

  // The game's table of keys, given once the side is made: where the
  // system itself must know them (a browser's page, which keeps every
  // other key for itself), it is told.
  virtual void TakeGameKeys(const GameKeyPlaces&) {}

  // The game has ended, its window about to go (after Unwatch): where the
  // window lives in a host that outlasts the program (a browser's page),
  // the host is told.
  virtual void GameEnded() {}

  // True where no window manager runs, so that a request for full screen
  // would go unheard.
  virtual bool NoWindowManager(SDL_Window* window) = 0;

  // The system's own way for width x height frames in this window, or null.
  // Asked first; an open one may show the window at once.
  virtual std::unique_ptr<WindowOutput> OpenOutput(SDL_Window* window, int width, int height) = 0;
  // Otherwise SDL's ways, asked before any OpenGL is loaded.
  virtual SdlWays WaysFor(SDL_Window* window) = 0;

  // The frame's density in this window (density.h): by default how many
  // of its pixels SDL gives to each of its units (Windows' per-monitor
  // scale, where SDL sizes windows in units). Asked at the start, on every
  // window and display event and once a second.
  virtual int Density(SDL_Window* window) {
    int width = 0, height = 0, pixelWidth = 0, pixelHeight = 0;
    SDL_GetWindowSize(window, &width, &height);
    SDL_GetWindowSizeInPixels(window, &pixelWidth, &pixelHeight);
    const int across = DensityOf(width, pixelWidth), down = DensityOf(height, pixelHeight);
    return across > down ? across : down;
  }

  // True where a window shows the program's own icon (a resource of the
  // program) without being given one.
  virtual bool ShowsProgramIcon() const = 0;

  // Where SDL knows the keys only by their places (a browser's page), the
  // places of Z and X as the keys' labels show them, true; false where
  // SDL's key map says (SDL_GetScancodeFromKey). A change is told as
  // SDL_KEYMAPCHANGED, before the key that showed it.
  virtual bool PlacesOfLetters(SDL_Scancode*, SDL_Scancode*) { return false; }
};

// Fills `info` and says whether `subsystem` shows the window.
inline bool ShownBy(SDL_Window* window, SDL_SYSWM_TYPE subsystem, SDL_SysWMinfo* info) {
  SDL_VERSION(&info->version);
  return SDL_GetWindowWMInfo(window, info) && info->subsystem == subsystem;
}

// A lost display is a failure, not a close: one line, then status 1. Called
// where nothing more can be shown (where the system's own library must not
// even be returned to), so the process ends here.
[[noreturn]] inline void EndForLostDisplay() { system::EndAtOnce("kit: the connection to the display was lost\n", 1); }

}  // namespace kit::sdl
