// The SDL platform's event handling, on SDL's dummy video driver: events are
// pushed into SDL's queue as the system would send them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "kit/keycodes.h"
#include "kit/platform.h"
#include "sdl/dummy_window.h"

namespace {

namespace platform = kit::platform;

class SdlPlatform : public DummyWindowTest {
 protected:
  void SendKey(SDL_Scancode scancode, bool down, bool repeat = false, Uint16 mod = KMOD_NONE) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = windowId_;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.scancode = scancode;
    event.key.keysym.mod = mod;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }
  void SendQuit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }
  int Snapshot(int keyCode) {
    uint8_t down[256];
    platform::ReadKeys(down);
    return down[keyCode];
  }

  // Sends from another thread a little later, while the pump waits; `sent`
  // says that the event has gone.
  std::thread SendLater(std::function<void()> send) {
    return std::thread([this, send] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      sent_ = true;
      send();
    });
  }

  std::atomic<bool> sent_ = false;
};

TEST_F(SdlPlatform, AKeyTappedBetweenTwoSnapshotsShowsInTheNextOnly) {
  SendKey(SDL_SCANCODE_Z, true);
  SendKey(SDL_SCANCODE_Z, false);
  EXPECT_EQ(Snapshot(KEY_INPUT_Z), 1);
  EXPECT_EQ(Snapshot(KEY_INPUT_Z), 0);
}

// The game's Escape test asks for one key at the start of each pass.
TEST_F(SdlPlatform, AKeyTappedBetweenTwoTestsShowsInTheNextOnly) {
  SendKey(SDL_SCANCODE_ESCAPE, true);
  SendKey(SDL_SCANCODE_ESCAPE, false);
  EXPECT_TRUE(platform::IsKeyDown(KEY_INPUT_ESCAPE));
  EXPECT_FALSE(platform::IsKeyDown(KEY_INPUT_ESCAPE));
}

TEST_F(SdlPlatform, ASnapshotAndAKeyTestEachSeeTheSameTap) {
  SendKey(SDL_SCANCODE_ESCAPE, true);
  SendKey(SDL_SCANCODE_ESCAPE, false);
  EXPECT_EQ(Snapshot(KEY_INPUT_ESCAPE), 1);
  EXPECT_TRUE(platform::IsKeyDown(KEY_INPUT_ESCAPE));
  EXPECT_FALSE(platform::IsKeyDown(KEY_INPUT_Z));
}

TEST_F(SdlPlatform, AutoRepeatPressesNothing) {
  SendKey(SDL_SCANCODE_Z, true, /*repeat=*/true);
  EXPECT_EQ(Snapshot(KEY_INPUT_Z), 0);
}

TEST_F(SdlPlatform, KeysThatReachAnInactiveWindowAreDropped) {
  SendWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  SendKey(SDL_SCANCODE_X, true);
  SendWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  SendKey(SDL_SCANCODE_Z, true);
  uint8_t down[256];
  platform::ReadKeys(down);
  EXPECT_EQ(down[KEY_INPUT_X], 0);
  EXPECT_EQ(down[KEY_INPUT_Z], 1);
  EXPECT_FALSE(platform::IsKeyDown(KEY_INPUT_X));
}

TEST_F(SdlPlatform, AKeyTestLeavesTheCloseForThePump) {
  SendWindowEvent(SDL_WINDOWEVENT_CLOSE);
  EXPECT_FALSE(platform::IsKeyDown(KEY_INPUT_ESCAPE));
  EXPECT_FALSE(platform::Pump());
}

TEST_F(SdlPlatform, AKeySnapshotLeavesTheQuitForThePump) {
  SendQuit();
  Snapshot(KEY_INPUT_Z);
  EXPECT_FALSE(platform::Pump());
}

TEST_F(SdlPlatform, EventsOfAnotherWindowChangeNothing) {
  SendWindowEvent(SDL_WINDOWEVENT_CLOSE, windowId_ + 1000);
  SendWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST, windowId_ + 1000);
  EXPECT_TRUE(platform::Pump());
}

TEST_F(SdlPlatform, ThePumpWaitsWithoutTheFocusUntilItComesBack) {
  SendWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  std::thread later = SendLater([this] { SendWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED); });
  EXPECT_TRUE(platform::Pump());
  EXPECT_TRUE(sent_) << "the pump returned before the focus came back";
  later.join();
}

TEST_F(SdlPlatform, ThePumpWaitsWhileMinimisedUntilRestored) {
  SendWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  std::thread later = SendLater([this] { SendWindowEvent(SDL_WINDOWEVENT_RESTORED); });
  EXPECT_TRUE(platform::Pump());
  EXPECT_TRUE(sent_) << "the pump returned before the window was restored";
  later.join();
}

TEST_F(SdlPlatform, ThePumpWaitsWhileHiddenUntilShown) {
  SendWindowEvent(SDL_WINDOWEVENT_HIDDEN);
  std::thread later = SendLater([this] { SendWindowEvent(SDL_WINDOWEVENT_SHOWN); });
  EXPECT_TRUE(platform::Pump());
  EXPECT_TRUE(sent_) << "the pump returned before the window was shown";
  later.join();
}

TEST_F(SdlPlatform, ClosingEndsTheWait) {
  SendWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  std::thread later = SendLater([this] { SendWindowEvent(SDL_WINDOWEVENT_CLOSE); });
  EXPECT_FALSE(platform::Pump());
  later.join();
}

TEST_F(SdlPlatform, QuittingEndsTheWait) {
  SendWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  std::thread later = SendLater([this] { SendQuit(); });
  EXPECT_FALSE(platform::Pump());
  later.join();
}

bool FullScreen() {
  SDL_Window* window = SDL_GetKeyboardFocus();
  for (Uint32 id = 1; !window && id < 100; ++id) window = SDL_GetWindowFromID(id);
  return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

// F11 and Alt+Return switch full screen and back, and neither F11 nor that
// Return reaches the game, auto-repeat included; Alt pressed while Return
// is already down is the game's Return, and so is the next plain one.
TEST_F(SdlPlatform, F11AndAltReturnSwitchFullScreenAndNeverReachTheGame) {
  SendKey(SDL_SCANCODE_F11, true);
  EXPECT_EQ(Snapshot(KEY_INPUT_F11), 0);
  EXPECT_TRUE(FullScreen());
  SendKey(SDL_SCANCODE_F11, true, /*repeat=*/true);
  SendKey(SDL_SCANCODE_F11, false);
  EXPECT_EQ(Snapshot(KEY_INPUT_F11), 0);
  EXPECT_TRUE(FullScreen()) << "auto-repeat switched back";

  SendKey(SDL_SCANCODE_RETURN, true, false, KMOD_LALT);
  SendKey(SDL_SCANCODE_RETURN, true, /*repeat=*/true, KMOD_LALT);
  SendKey(SDL_SCANCODE_RETURN, true, /*repeat=*/true, KMOD_NONE);   // Alt let go first
  EXPECT_EQ(Snapshot(KEY_INPUT_RETURN), 0);
  EXPECT_FALSE(FullScreen());
  SendKey(SDL_SCANCODE_RETURN, false);

  SendKey(SDL_SCANCODE_RETURN, true);
  SendKey(SDL_SCANCODE_RETURN, true, /*repeat=*/true, KMOD_RALT);
  EXPECT_EQ(Snapshot(KEY_INPUT_RETURN), 1);
  EXPECT_FALSE(FullScreen());
}

// Keys held while a snapshot or a key test is taken: SDL's own record of the
// keys down, as its drivers keep it. F11 held, and Return held since
// Alt+Return, are the window's; Z held beside them is the game's.
TEST_F(SdlPlatform, TheWindowsKeysHeldNeverReachTheGame) {
  Uint8* held = const_cast<Uint8*>(SDL_GetKeyboardState(nullptr));
  struct Release {
    Uint8* held;
    ~Release() { held[SDL_SCANCODE_F11] = held[SDL_SCANCODE_RETURN] = held[SDL_SCANCODE_Z] = 0; }
  } release{held};
  held[SDL_SCANCODE_Z] = 1;
  held[SDL_SCANCODE_F11] = 1;
  EXPECT_EQ(Snapshot(KEY_INPUT_Z), 1);
  EXPECT_EQ(Snapshot(KEY_INPUT_F11), 0);
  EXPECT_FALSE(platform::IsKeyDown(KEY_INPUT_F11));

  SendKey(SDL_SCANCODE_RETURN, true, false, KMOD_LALT);
  held[SDL_SCANCODE_RETURN] = 1;
  EXPECT_EQ(Snapshot(KEY_INPUT_RETURN), 0);
  EXPECT_FALSE(platform::IsKeyDown(KEY_INPUT_RETURN));
  EXPECT_TRUE(platform::IsKeyDown(KEY_INPUT_Z));
}

TEST_F(SdlPlatform, AFlipShowsTheFrameAndReturns) {
  std::vector<uint32_t> frame(800 * 600, 0xFF336699u);
  platform::Present(frame.data(), 800, 600);
  platform::Present(frame.data(), 640, 480);  // not the window's size: only paced
  EXPECT_TRUE(platform::Pump());
}

}  // namespace
