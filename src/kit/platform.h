// What a platform gives the kit: a window (or none), its events, the keyboard
// and the present. Two implementations, one linked into each program (named
// by the build, in the program's platform property): sdl/ (a real window) and headless/
// (the runner and the tests).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/kit.h"

namespace kit::platform {

struct WindowSettings {
  int width = 640;
  int height = 480;
  bool windowed = false;
  std::string caption;
  std::vector<KitDataFolder> dataFolders;        // a real window tells the player which are missing
  KitPlayerWords words;                          // the game's, for what the player is told
  std::vector<KitKey> keys;                      // the game's and its window's
};

enum class StartResult {
  Ok,
  SecondCopy,                // another copy runs: end quietly
  Failed,                    // the platform has written its one line on stderr
};

StartResult Start(const WindowSettings& settings);
void Stop();                                     // release everything; safe to call twice

// Handles every waiting event. While the window is not active it waits,
// without spinning, until it is active again or closed. False once closed.
bool Pump();

// The keyboard, by the kit's key codes (0 to 255).
bool IsKeyDown(int keyCode);                     // at the moment of the call
void ReadKeys(uint8_t down[256]);                // a snapshot; presses since the last one count as down

// Memory the window shows straight from, width x height pixels with rows end
// to end, where it has any (null otherwise): a frame drawn there needs no
// copy. The rule of lent memory, which every platform and way of showing
// frames keeps (the back buffer, frame/surface.h, relies on it):
//   - it is asked again after every Present, and an answer is valid until
//     the next ask; the answer may change every time;
//   - memory handed out before stays readable until the Present after the
//     next ask, so that rows not yet drawn can be copied from it;
//   - when the memory must move (the window resized), one ask answers null,
//     so that the drawing moves out before the memory goes.
uint32_t* FrameMemory();

// The frame's density: how many of the window's pixels stand for one of the
// game's units on each side, a whole number from 1 (where the system says
// no scale). Frames are drawn and presented at width x density by height x
// density pixels, every position and size in the game's units times the
// density; FrameMemory lends memory of that size. Asked at the start and
// after each Present and KeepPace: a new answer holds from the next frame,
// which is then shown whatever the frame before.
int FrameDensity();

// Shows a finished frame (kit/frame/pixel.h) at the display's next refresh
// (or leaves it out where the display has no refresh for it) and returns at
// the next pass's deadline, 60 passes a second whatever the display's rate.
void Present(const uint32_t* pixels, int width, int height);

// Unchanged frames. Where the platform allows it, a frame made of the same
// drawing calls as the one the window shows is neither drawn nor presented:
// KeepPace stands in for Present, so that the loop keeps its rate.
bool MaySkipUnchangedFrames();                   // asked before each frame is drawn
bool MustShowNextFrame();                        // the window lost its picture (exposed, resized, shown again,
                                                 // new memory): until a Present shows one, every frame is shown
void KeepPace();                                 // returns at the next pass's deadline, showing nothing new

uint64_t ClockSeed();                            // the seed of GetRand at the kit's start

// A result that the platform scripts for the next GetRand, taken before the
// generator is asked. Only the headless platform scripts any (for its tests).
bool NextScriptedRand(int* value);

}  // namespace kit::platform
