// The headless platform: no window, no waiting. The runner and the tests
// drive it through headless.h.
#include <png.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

#include "kit/frame/pixel.h"
#include "kit/headless/headless.h"
#include "kit/platform.h"

namespace kit::headless {
namespace {

// The initialisers are the platform's start state: Reset assigns a fresh Headless, so a new field
// needs its start value here.
struct Headless {
  uint8_t keys[256] = {};
  PassHook passHook;
  FlipHook flipHook;
  bool running = false;
  bool closed = false;
  int pass = 0;                 // passes begun by ProcessMessage
  int flips = 0;
  int paced = 0;                // flips that presented nothing
  bool skipUnchanged = false;
  bool pictureLost = true;      // nothing presented yet
  uint64_t seed = 1;
  std::deque<int> scriptedRand; // GetRand's next results, before the generator's
  int density = 1;
};

// Built on first use and shared by the controls and the platform calls, so no order of static
// construction matters.
Headless& State() {
  static Headless state;
  return state;
}

}  // namespace

// Releases first, so the list replaces the keys held before: {30} and then {31} leaves only 31
// down.
void SetKeys(std::initializer_list<int> keyCodes) {
  ReleaseAllKeys();
  for (int code : keyCodes) SetKey(code, true);
}

void SetKey(int keyCode, bool down) {
  // One byte per code: 256 would already write past the array, so codes outside 0 to 255 are
  // ignored.
  if (keyCode >= 0 && keyCode < 256) State().keys[keyCode] = down ? 1 : 0;
}

void ReleaseAllKeys() { std::memset(State().keys, 0, sizeof State().keys); }
void SetPassHook(PassHook hook) { State().passHook = std::move(hook); }
void CloseWindow() { State().closed = true; }
void SetFlipHook(FlipHook hook) { State().flipHook = std::move(hook); }
int FlipCount() { return State().flips; }
void SkipUnchangedFrames(bool allowed) { State().skipUnchanged = allowed; }
void LosePicture() { State().pictureLost = true; }
int PacedCount() { return State().paced; }
void SetSeed(uint64_t seed) { State().seed = seed; }
void ScriptRand(std::deque<int> results) { State().scriptedRand = std::move(results); }
void SetDensity(int density) { State().density = density; }
void Reset() { State() = Headless{}; }

bool WriteRgbPng(const char* path, const uint32_t* pixels, int width, int height, std::string* reason) {
  // Three bytes a pixel, alpha dropped: pixel 1 fills bytes 3 to 5. Widening the width first keeps
  // the product out of int.
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
    rgb[i * 3 + 0] = kit::pixel::Red(pixels[i]);
    rgb[i * 3 + 1] = kit::pixel::Green(pixels[i]);
    rgb[i * 3 + 2] = kit::pixel::Blue(pixels[i]);
  }
  png_image image;
  // libpng's simplified API wants the structure zeroed and its version set before any call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  // The zeros ask for no conversion to 8 bits, which the data already is, and for rows packed end
  // to end.
  if (!png_image_write_to_file(&image, path, 0, rgb.data(), 0, nullptr)) {
    *reason = image.message[0] ? image.message : "cannot write the file";
    png_image_free(&image);
    return false;
  }
  return true;
}

}  // namespace kit::headless

namespace kit::platform {

using kit::headless::State;

// Clears an earlier close but keeps hooks, keys, counts, seed and density, so they can be set
// before the start.
StartResult Start(const WindowSettings&) {
  auto& s = State();
  s.running = true;
  s.closed = false;
  s.pictureLost = true;
  return StartResult::Ok;
}

void Stop() { State().running = false; }

bool Pump() {
  auto& s = State();
  // Tested before the count rises: a closed window begins no pass and stays closed until Start or
  // Reset.
  if (s.closed) return false;
  ++s.pass;
  // A hook that closes the window with CloseWindow() lets this pass run;
  // one that returns false ends the loop here.
  if (s.passHook && !s.passHook(s.pass)) {
    s.closed = true;
    return false;
  }
  return true;
}

bool IsKeyDown(int keyCode) { return keyCode >= 0 && keyCode < 256 && State().keys[keyCode] != 0; }

// The caller's array must hold 256 bytes; the parameter is a plain pointer and does not enforce
// it.
void ReadKeys(uint8_t down[256]) { std::memcpy(down, State().keys, 256); }

uint32_t* FrameMemory() { return nullptr; }

int FrameDensity() { return State().density; }

void Present(const uint32_t* pixels, int width, int height) {
  auto& s = State();
  ++s.flips;
  // Cleared before the hook runs, so a LosePicture called from the hook still holds for the next
  // frame.
  s.pictureLost = false;
  if (s.flipHook) s.flipHook(pixels, width, height);
}

bool MaySkipUnchangedFrames() { return State().skipUnchanged; }
bool MustShowNextFrame() { return State().pictureLost; }
// Raises paced and leaves flips alone, so FlipCount tells only the frames that went through
// Present.
void KeepPace() { ++State().paced; }

uint64_t ClockSeed() { return State().seed; }

// Hands out the script in order, unclamped: {3, 5} gives 3, then 5, then false with the value left
// untouched.
bool NextScriptedRand(int* value) {
  auto& scripted = State().scriptedRand;
  if (scripted.empty()) return false;
  *value = scripted.front();
  scripted.pop_front();
  return true;
}

}  // namespace kit::platform
