// The SDL platform: one real window showing the back buffer (frame_output.h
// says how), its events, the keyboard, and a flip paced by a timer of its
// own at 60 passes a second on every display (a vsync flag alone cannot be
// trusted: on a virtual display SDL reports one and sleeps on a millisecond
// grid). What the window system needs of its own, its side does
// (window_system/window_system.h), taken by SDL's driver once SDL is started.
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "kit/present/pacer.h"
#include "kit/platform.h"
#include "kit/sdl/controllers.h"
#include "kit/sdl/drivers/drivers.h"
#include "kit/sdl/frame_output.h"
#include "kit/sdl/key_latch.h"
#include "kit/sdl/keymap.h"
#include "kit/sdl/platform_sdl.h"
#include "kit/sdl/window_icon.h"
#include "kit/sdl/window_keys.h"
#include "kit/sdl/window_system/window_system.h"
#include "kit/system/system.h"

namespace kit::platform {
namespace {

struct SdlDelete {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
template <typename T>
using SdlPtr = std::unique_ptr<T, SdlDelete>;

// The game runs only while its window has the keyboard and is on screen.
struct Activity {
  bool focused = false;
  bool minimised = false;
  bool hidden = false;
  bool active() const { return focused && !minimised && !hidden; }
};

struct Sdl {
  bool videoStarted = false;
  std::unique_ptr<sdl::WindowSystem> windowSystem;   // the side of SDL's driver, once started
  SdlPtr<SDL_Window> window;
  sdl::FrameOutput output;
  int width = 0;               // the frames' size in the game's units
  int height = 0;
  int density = 1;             // of the frames drawn now: the output's frames are width x height times it
  int densityToCome = 1;       // what the window system says, from the next frame
  bool outputToOpen = false;   // at a new density, once no memory of the old is lent
  uint32_t* lent = nullptr;    // what FrameMemory last answered
  Activity activity;
  bool closed = false;
  bool pictureLost = true;     // the window shows no frame of ours: the next one must be shown
  sdl::KeyLatch latched;       // keys that went down, until they are looked at
  sdl::WindowKeys windowKeys;  // the game's table's full-screen keys: F11 and Alt+Return
  sdl::KeyLayout keys;         // Z and X where the layout has them
  sdl::Controllers controllers;
  std::string caption;         // the title of what the player is told before the window opens
  KitPlayerWords words;        // the game's, for what the player is told
  bool pointerHidden = false;  // while full screen
  MonotonicClock clock;
  Pacer pacer{clock};
  int passesSinceRateRead = 0;  // the display's rate is read again every second of passes
};

Sdl& State() {
  static Sdl state;
  return state;
}

bool maySkipUnchangedFrames = true;   // set before the start, even before main

using sdl::EndForLostDisplay;

//------------------------------------------------------------------------------
// Start
//------------------------------------------------------------------------------
int DisplayRefreshRate(SDL_Window* window) {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;  // 0 when unknown: taken as 60 Hz
}

// What the window system says of the window's density now; the frames take
// it from the next one the kit asks for (FrameDensity).
void FollowDensity() {
  auto& s = State();
  const int density = s.windowSystem->Density(s.window.get());
  s.densityToCome = density >= 1 ? density : 1;
}

// The output anew for frames of the density now, or at 1 where it cannot
// be had (the frames then shown at the window's units, enlarged).
void OpenOutputAtDensity() {
  auto& s = State();
  s.outputToOpen = false;
  s.pictureLost = true;
  if (s.output.Open(s.window.get(), s.width * s.density, s.height * s.density, *s.windowSystem)) return;
  std::fprintf(stderr, "kit: frames of density %d cannot be shown (SDL: %s); drawing at density 1\n", s.density,
               SDL_GetError());
  s.density = s.densityToCome = 1;
  if (!s.output.Open(s.window.get(), s.width, s.height, *s.windowSystem))
    std::fprintf(stderr, "kit: the window's frames cannot be shown any more (SDL: %s)\n", SDL_GetError());
}

// Mended: the rate was read only when SDL said that the window went to
// another display, and a display whose mode changed under the window (or
// one that SDL re-reads without a word) kept the old rate for the frames: a
// display gone from 144 Hz to 50 was sent every frame, each waiting for a
// refresh of its own. It is read again on every display event and once a
// second besides; the pacer takes a new one at once.
void FollowRefreshRate(bool now) {
  auto& s = State();
  if (!now && ++s.passesSinceRateRead < Pacer::kPassesPerSecond) return;
  s.passesSinceRateRead = 0;
  s.pacer.SetRefreshRate(DisplayRefreshRate(s.window.get()));
  FollowDensity();   // a display's scale, too, may change under the window without a word
}

// A pass ends with the display's rate followed and the wait for the next
// pass's deadline, which the pacer gives (kit/system/system.h says how
// each system waits).
void EndPass(system::Picture picture) {
  FollowRefreshRate(false);
  system::AwaitPass(State().pacer.Next().deadline, picture);
}

// Left to itself SDL falls back to its offscreen driver when no display
// answers, and the game would run where no one can see it: only drivers that
// show a picture are tried. (SDL_VIDEODRIVER, when set, still decides.)
void TryOnlyOnScreenDrivers() {
  std::string drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string name = SDL_GetVideoDriver(i);
    if (name == "offscreen" || name == "dummy" || name == "evdev" || !sdl::DriverMayBeTried(name)) continue;
    drivers += (drivers.empty() ? "" : ",") + name;
  }
  if (!drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

// Mended: a start-up failure's box read as a line of the kit's log, titled
// after the program's file; it now opens with a sentence for the player (the
// game's words), under the game's own caption, and gives the kit's line after it.
StartResult Fail(const std::string& why) {
  const auto& s = State();
  system::TellPlayer(system::Tone::Failure, s.caption,
                     s.words.cannotStart ? s.words.cannotStart(s.caption, KitStartFailure::WindowNotOpened) : "",
                     "kit: cannot start: " + why);
  Stop();
  system::ReleaseCopyLock();
  return StartResult::Failed;
}

KitFilesPlace FilesPlace() {
  switch (system::ProgramFilesPlace()) {
    case system::FilesPlace::StartFolder: break;
    case system::FilesPlace::BesideProgram: return KitFilesPlace::BesideProgram;
    case system::FilesPlace::PackedWithPage: return KitFilesPlace::PackedWithPage;
  }
  return KitFilesPlace::StartFolder;
}

// Mended: a game started without its pictures (or, where it ships its own
// font, without that) opened a black window, and said why only on stderr,
// one line per picture, which a player with no terminal never sees: that is
// what a player gets who starts the game inside its zip without extracting
// it. Before the window opens, the player is now told once what is missing,
// where it was looked for and what to do (the game's words, from these
// facts); the game then runs as before, with its texts alone.
void SayWhatIsMissing(const std::vector<KitDataFolder>& folders) {
  KitMissingData facts;
  for (const KitDataFolder& folder : folders) {
    bool holdsAFile = false;
    system::ListRegularFiles(folder.name, [](std::string_view) { return true; },
                             [&](const std::string&, uint64_t) { return !(holdsAFile = true); });
    if (!holdsAFile) facts.missing.push_back(folder);
  }
  const auto& s = State();
  if (facts.missing.empty() || !s.words.dataMissing) return;
  std::error_code error;
  const std::u8string here = std::filesystem::current_path(error).u8string();
  facts.folder = error ? std::string("the current folder") : std::string(here.begin(), here.end());
  facts.place = FilesPlace();
  const KitWords words = s.words.dataMissing(s.caption, facts);
  system::TellPlayer(system::Tone::Warning, s.caption, words.sentence, words.line);
}

std::string WithSdlError(const char* what) { return std::string(what) + " (SDL: " + SDL_GetError() + ")"; }

// The game's table of keys by their places.
sdl::GameKeyPlaces PlacesOf(const std::vector<KitKey>& keys) {
  sdl::GameKeyPlaces places;
  for (const KitKey& key : keys) {
    const SDL_Scancode place = sdl::PlaceOf(key.code);
    if (place == SDL_SCANCODE_UNKNOWN) continue;
    switch (key.use) {
      case KitKeyUse::Played: places.played.push_back(place); break;
      case KitKeyUse::PlayedByLabel: places.byLabel.push_back(place); break;
      case KitKeyUse::FullScreen: places.fullScreen.push_back(place); break;
      case KitKeyUse::FullScreenWithAlt: places.fullScreenWithAlt.push_back(place); break;
    }
  }
  return places;
}

// Mended: the pointer's arrow stood over the full-screen picture; it is
// hidden while the window is full screen and shown again in the window.
void FollowFullScreenPointer(SDL_Window* window) {
  auto& s = State();
  const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
  if (full == s.pointerHidden) return;
  SDL_ShowCursor(full ? SDL_DISABLE : SDL_ENABLE);
  s.pointerHidden = full;
}

// SDL gives a new window the focus itself, also with no window manager; the
// flags after the first pump say whether it has it yet. The window events
// keep the state from then on.
void SeedActivity(SDL_Window* window) {
  SDL_PumpEvents();
  const Uint32 flags = SDL_GetWindowFlags(window);
  auto& activity = State().activity;
  activity.focused = (flags & SDL_WINDOW_INPUT_FOCUS) != 0;
  activity.minimised = (flags & SDL_WINDOW_MINIMIZED) != 0;
  activity.hidden = (flags & SDL_WINDOW_HIDDEN) != 0;
}

//------------------------------------------------------------------------------
// Events
//------------------------------------------------------------------------------
void AskForFocus(SDL_Window* window) {
  SDL_RaiseWindow(window);
  SDL_SetWindowInputFocus(window);
}

void HandleWindowEvent(const SDL_WindowEvent& event) {
  auto& s = State();
  SDL_Window* window = s.window.get();
  if (event.windowID != SDL_GetWindowID(window)) return;
  Activity& activity = s.activity;
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE: s.closed = true; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: activity.focused = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: activity.focused = false; break;
    case SDL_WINDOWEVENT_SHOWN:
      activity.hidden = false;
      s.pictureLost = true;
      break;
    case SDL_WINDOWEVENT_EXPOSED: s.pictureLost = true; break;
    case SDL_WINDOWEVENT_HIDDEN: activity.hidden = true; break;
    case SDL_WINDOWEVENT_MINIMIZED: activity.minimised = true; break;
    case SDL_WINDOWEVENT_MAXIMIZED: activity.minimised = false; break;
    case SDL_WINDOWEVENT_RESTORED:
      // Back from the task bar, the window asks for the keyboard again, so
      // that the game goes on without a further click.
      if (activity.minimised) AskForFocus(window);
      activity.minimised = false;
      s.pictureLost = true;
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      s.output.WindowResized();
      s.pictureLost = true;
      FollowDensity();   // a system may resize a window that moved to a display of another scale
      break;
    case SDL_WINDOWEVENT_MOVED: FollowDensity(); break;   // SDL may move it to the display it enters
#if SDL_VERSION_ATLEAST(2, 0, 18)
    case SDL_WINDOWEVENT_DISPLAY_CHANGED: FollowRefreshRate(true); break;
#endif
    default: break;
  }
  FollowFullScreenPointer(window);
}

// Z and X where the layout has them: by the keys' labels where the window
// system knows them and SDL does not, otherwise by SDL's key map.
void FollowLayout() {
  auto& s = State();
  SDL_Scancode z, x;
  if (s.windowSystem && s.windowSystem->PlacesOfLetters(&z, &x)) s.keys.PutLetters(z, x);
  else s.keys.Follow();
}

// A key of the game's went down (none: 0); one that reaches a window that
// is not active is dropped.
void Latch(int keyCode) {
  auto& s = State();
  if (keyCode && s.activity.active()) s.latched.Latch(keyCode);
}

void HandleKeyDown(const SDL_KeyboardEvent& key) {
  auto& s = State();
  bool toggle = false;
  if (s.windowKeys.TakesKeyDown(key, &toggle)) {
    if (toggle && s.activity.active()) {
      sdl::ToggleFullScreen(s.window.get(), *s.windowSystem);
      FollowFullScreenPointer(s.window.get());
    }
    return;
  }
  if (!key.repeat) Latch(s.keys.Down(key.keysym.scancode));   // auto-repeat adds nothing
}

void HandleEvent(const SDL_Event& event) {
  auto& s = State();
  switch (event.type) {
    case SDL_QUIT:
      // A driver may say a lost display with a quit.
      if (s.output.DisplayLost()) EndForLostDisplay();
      s.closed = true;
      break;
    case SDL_WINDOWEVENT: HandleWindowEvent(event.window); break;
    case SDL_DISPLAYEVENT: FollowRefreshRate(true); break;
    case SDL_KEYDOWN: HandleKeyDown(event.key); break;
    case SDL_KEYUP: s.keys.Up(event.key.keysym.scancode); break;
    case SDL_KEYMAPCHANGED: FollowLayout(); break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERAXISMOTION: Latch(s.controllers.Handle(event)); break;
    case SDL_SYSWMEVENT: s.windowSystem->Notice(event.syswm.msg); break;
    default: break;
  }
}

// Handles every waiting event into the state, so that whoever drains the
// queue (the pump or a key read) loses nothing the others must see.
void HandleWaitingEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
}

// Blocks in SDL, without using the processor, until the window is active
// again or closed: the game stands still meanwhile.
void WaitUntilActive() {
  auto& s = State();
  s.controllers.Pause();
  while (!s.closed && !s.activity.active()) {
    SDL_Event event;
    if (!SDL_WaitEvent(&event)) {
      if (s.output.DisplayLost()) EndForLostDisplay();
      std::fprintf(stderr, "kit: cannot wait for the window's events (SDL: %s); ending\n", SDL_GetError());
      s.closed = true;
      break;
    }
    HandleEvent(event);
  }
  s.controllers.Resume();
  s.pacer.Restart();  // the time away is not made up
  s.pictureLost = true;
}

// The keys held now, the controllers' with them; not the window's own.
void HeldKeys(uint8_t down[256]) {
  auto& s = State();
  std::memset(down, 0, 256);
  int count = 0;
  const Uint8* keys = SDL_GetKeyboardState(&count);
  for (int scancode = 0; scancode < count; ++scancode) {
    if (!keys[scancode] || s.windowKeys.Holds(static_cast<SDL_Scancode>(scancode))) continue;
    if (const int code = s.keys.HeldCodeOf(static_cast<SDL_Scancode>(scancode))) down[code] = 1;
  }
  s.controllers.AddHeld(down);
}

}  // namespace

//------------------------------------------------------------------------------
// The platform contract
//------------------------------------------------------------------------------
StartResult Start(const WindowSettings& settings) {
  auto& s = State();
  if (s.window) return StartResult::Ok;
  s.caption = settings.caption;
  s.words = settings.words;
  const sdl::GameKeyPlaces keyPlaces = PlacesOf(settings.keys);
  s.windowKeys.Take(keyPlaces);

  // Before any window: a second copy must leave no trace on the screen.
  std::string reason;
  switch (system::TakeCopyLock(settings.caption, &reason)) {
    case system::CopyLock::Acquired: break;
    case system::CopyLock::HeldElsewhere: return StartResult::SecondCopy;
    case system::CopyLock::Failed: return Fail(reason);
  }
  if (!system::EnterProgramFolder(&reason)) return Fail(reason);

  TryOnlyOnScreenDrivers();
  sdl::PrepareVideo();   // what the system's build asks of SDL before its video starts
  SDL_SetMainReady();    // SDL is started from the program's own entry point, not SDL_main's
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return Fail(sdl::NoDisplayReason(SDL_GetError()));
  s.videoStarted = true;
  s.windowSystem = sdl::WindowSystemFor(SDL_GetCurrentVideoDriver());
  s.windowSystem->TakeGameKeys(keyPlaces);
  SayWhatIsMissing(settings.dataFolders);   // once a window can be made, before it is
  // The keyboard is enough to play: without controllers the game goes on.
  if (!s.controllers.Open()) std::fprintf(stderr, "kit: game controllers cannot be used (SDL: %s)\n", SDL_GetError());

  const Uint32 mode = settings.windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
  s.window.reset(SDL_CreateWindow(settings.caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  settings.width, settings.height, mode | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE));
  if (!s.window) return Fail(WithSdlError("the window could not be made"));
  s.width = settings.width;
  s.height = settings.height;
  // At density 1 until the kit asks for the density (FrameDensity), so that
  // the frames it draws are always the size the output shows.
  s.density = 1;
  s.outputToOpen = false;
  s.lent = nullptr;
  if (!s.output.Open(s.window.get(), s.width, s.height, *s.windowSystem))
    return Fail(WithSdlError("the window's frames cannot be shown"));
  FollowDensity();
  if (!s.windowSystem->ShowsProgramIcon()) sdl::SetGameIcon(s.window.get());
  s.pointerHidden = false;
  FollowFullScreenPointer(s.window.get());
  s.keys = sdl::KeyLayout{};
  FollowLayout();

  s.windowSystem->Watch(s.window.get());
  s.pacer.SetRefreshRate(DisplayRefreshRate(s.window.get()));
  s.pacer.Restart();
  s.closed = false;
  s.pictureLost = true;
  s.latched.Clear();
  SeedActivity(s.window.get());
  return StartResult::Ok;
}

void Stop() {
  auto& s = State();
  if (s.windowSystem) {
    s.windowSystem->Unwatch();
    if (s.window) s.windowSystem->GameEnded();
  }
  s.controllers.Close();
  s.output.Close();
  s.window.reset();
  s.windowSystem.reset();
  if (s.videoStarted) SDL_Quit();
  s.videoStarted = false;
  s.activity = Activity{};
}

bool Pump() {
  auto& s = State();
  if (!s.window) return false;
  HandleWaitingEvents();
  if (!s.closed && !s.activity.active()) WaitUntilActive();
  return !s.closed;
}

// Mended: a key tapped since the last test of it counts as down once, as it
// does in a snapshot, so that a tap of Escape between two passes (down and
// up again before the loop's test) is not lost.
bool IsKeyDown(int keyCode) {
  auto& s = State();
  if (keyCode < 0 || keyCode > 255 || !s.window) return false;
  HandleWaitingEvents();  // brings SDL's key state up to the moment
  uint8_t down[256];
  HeldKeys(down);
  const bool tapped = s.latched.TakeTap(keyCode);
  return down[keyCode] != 0 || tapped;
}

void ReadKeys(uint8_t down[256]) {
  auto& s = State();
  if (!s.window) {
    std::memset(down, 0, 256);
    return;
  }
  HandleWaitingEvents();
  HeldKeys(down);
  s.latched.TakePresses(down);
}

// At a new density the drawing first moves out of the memory lent at the
// old one (one ask answers null), then the output opens at the new.
uint32_t* FrameMemory() {
  auto& s = State();
  if (s.outputToOpen) {
    if (s.lent) return s.lent = nullptr;
    OpenOutputAtDensity();
  }
  return s.lent = s.output.Memory();
}

int FrameDensity() {
  auto& s = State();
  if (s.window && s.densityToCome != s.density) {
    s.density = s.densityToCome;
    s.outputToOpen = true;
  }
  return s.density;
}

void Present(const uint32_t* pixels, int width, int height) {
  auto& s = State();
  if (!s.window) return;
  if (s.outputToOpen && pixels != s.lent) OpenOutputAtDensity();
  system::Picture picture = system::Picture::Standing;
  if (pixels && width == s.width * s.density && height == s.height * s.density) {
    switch (s.pacer.Show(s.output, pixels)) {
      case Pacer::Fate::Shown:
        s.pictureLost = false;
        picture = system::Picture::New;
        break;
      // The window still shows an older frame: the next one is shown, even
      // if it is the same as this.
      case Pacer::Fate::LeftOut: s.pictureLost = true; break;
      case Pacer::Fate::NotShown: break;
    }
  }
  if (s.output.DisplayLost()) EndForLostDisplay();
  EndPass(picture);
}

bool MaySkipUnchangedFrames() { return maySkipUnchangedFrames; }

bool MustShowNextFrame() { return State().pictureLost; }

void KeepPace() {
  auto& s = State();
  if (!s.window) return;
  EndPass(system::Picture::Standing);
}

uint64_t ClockSeed() { return system::WallClockNanos(); }

bool NextScriptedRand(int*) { return false; }   // a real window's numbers are never scripted

}  // namespace kit::platform

namespace kit::sdl {

void SetMaySkipUnchangedFrames(bool may) { platform::maySkipUnchangedFrames = may; }

}  // namespace kit::sdl
