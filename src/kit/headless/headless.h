// The headless platform's controls, for the runner and the tests: no window,
// keys and closing come from the caller, the flip returns at once.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <string>

namespace kit::headless {

// Keys down from now on, by key code; every other key is up.
void SetKeys(std::initializer_list<int> keyCodes);
void SetKey(int keyCode, bool down);
void ReleaseAllKeys();

// Called by each ProcessMessage with the number of the pass that it begins
// (1 for the first); the hook sets the keys of that pass. A pass hook that
// returns false closes the window at once: this ProcessMessage returns -1.
using PassHook = std::function<bool(int pass)>;
void SetPassHook(PassHook hook);

// The window is closed now; the next ProcessMessage returns -1.
void CloseWindow();

// Called at each flip with the finished picture (kit/frame/pixel.h).
using FlipHook = std::function<void(const uint32_t* pixels, int width, int height)>;
void SetFlipHook(FlipHook hook);
int FlipCount();

// Unchanged frames. The runner draws and presents every pass; a test may let
// the kit skip frames that are the same as the one presented last (their
// flips then only count), and may say that the "window" lost its picture.
void SkipUnchangedFrames(bool allowed);
void LosePicture();                              // the next frame must be presented
int PacedCount();                                // flips that presented nothing new

// The seed that DxLib_Init gives GetRand (default 1), and results that
// GetRand returns, one a call and each clamped to its range, before it asks
// the generator again. Scripting replaces what was left of an earlier script.
void SetSeed(uint64_t seed);
void ScriptRand(std::deque<int> results);

// The frame's density (default 1): frames are drawn at density times the
// game's size. Set before the start, or at any time to change it from the
// next frame on, as a window moved to a display of another scale.
void SetDensity(int density);

// Puts the platform back as it was when the program started (hooks, keys,
// counts, seed, scripted results, density); for tests that run WinMain more than once.
void Reset();

// Writes the kit's pixels as an 8-bit RGB PNG. False with a reason on failure.
bool WriteRgbPng(const char* path, const uint32_t* pixels, int width, int height, std::string* reason);

}  // namespace kit::headless
