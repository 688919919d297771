// Game controllers in the real SDL platform, on SDL's dummy video driver and
// its virtual joysticks: they reach the game through the same key snapshot
// as the keys they stand for, hold counters and short presses alike.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "input/keys.h"
#include "kit/keycodes.h"
#include "kit/platform.h"
#include "sdl/dummy_window.h"

namespace {

namespace platform = kit::platform;

class Controller : public DummyWindowTest {
 protected:
  static void SetUpTestSuite() {
    // The dummy driver's window never holds SDL's keyboard focus, without
    // which SDL drops a joystick's events as meant for another program.
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    DummyWindowTest::SetUpTestSuite();
  }

  // A started, focused window with one controller plugged in.
  void SetUp() override {
    DummyWindowTest::SetUp();
    if (HasFatalFailure()) return;
    PlugIn();
    holdZ = holdX = holdUp = holdDown = holdEnter = 0;
  }
  void TearDown() override {
    Unplug();
    DummyWindowTest::TearDown();
  }

  void PlugIn() {
    SDL_VirtualJoystickDesc pad{};
    pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    pad.naxes = SDL_CONTROLLER_AXIS_MAX;
    pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    pad.name = "Quintarel test pad";
    const int device = SDL_JoystickAttachVirtualEx(&pad);
    ASSERT_GE(device, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(device)) << "SDL made no controller mapping for its virtual joystick";
    joystick_ = SDL_JoystickOpen(device);
    ASSERT_NE(joystick_, nullptr) << SDL_GetError();
    ASSERT_TRUE(platform::Pump());   // the platform takes the new controller
  }
  void Unplug() {
    if (!joystick_) return;
    const int device = DeviceIndex();
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    if (device >= 0) SDL_JoystickDetachVirtual(device);
  }
  int DeviceIndex() const {
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == id) return i;
    return -1;
  }

  // The controller's state changes and SDL reads it, as it would from the device.
  void Button(SDL_GameControllerButton button, bool down) {
    ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0), 0) << SDL_GetError();
    SDL_PumpEvents();
  }
  void Axis(SDL_GameControllerAxis axis, Sint16 value) {
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(joystick_, axis, value), 0) << SDL_GetError();
    SDL_PumpEvents();
  }

  // One frame's sampling, as the game makes it.
  void Frame() { SampleKeys(); }
  int Down(int keyCode) const { return keyState[keyCode]; }
  int KeysDown() const {
    int count = 0;
    for (const char key : keyState) count += key != 0;
    return count;
  }

  SDL_Joystick* joystick_ = nullptr;
};

struct ButtonCase {
  SDL_GameControllerButton button;
  int keyCode;
  const int32_t* counter;   // or null: a key without one
};

TEST_F(Controller, ButtonsActAsTheKeysTheyStandFor) {
  const ButtonCase cases[] = {
      {SDL_CONTROLLER_BUTTON_A, KEY_INPUT_Z, &holdZ},
      {SDL_CONTROLLER_BUTTON_B, KEY_INPUT_X, &holdX},
      {SDL_CONTROLLER_BUTTON_START, KEY_INPUT_RETURN, &holdEnter},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, KEY_INPUT_UP, &holdUp},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, KEY_INPUT_DOWN, &holdDown},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KEY_INPUT_LEFT, nullptr},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KEY_INPUT_RIGHT, nullptr},
  };
  for (const ButtonCase& c : cases) {
    SCOPED_TRACE(SDL_GameControllerGetStringForButton(c.button));
    Button(c.button, true);
    Frame();
    EXPECT_EQ(Down(c.keyCode), 1);
    EXPECT_EQ(KeysDown(), 1);
    if (c.counter) {
      EXPECT_EQ(*c.counter, 1) << "a first press";
    }
    Button(c.button, false);
    Frame();
    EXPECT_EQ(KeysDown(), 0);
    if (c.counter) {
      EXPECT_EQ(*c.counter, 0);
    }
  }
}

TEST_F(Controller, AHeldButtonCountsLikeAHeldKey) {
  Button(SDL_CONTROLLER_BUTTON_A, true);
  for (int frame = 1; frame <= 25; ++frame) {
    Frame();
    ASSERT_EQ(holdZ, frame);
  }
  Button(SDL_CONTROLLER_BUTTON_A, false);
  Frame();
  EXPECT_EQ(holdZ, 0);
}

TEST_F(Controller, APressShorterThanAFrameIsSeenInTheNextFrameOnly) {
  Button(SDL_CONTROLLER_BUTTON_START, true);
  Button(SDL_CONTROLLER_BUTTON_START, false);
  Axis(SDL_CONTROLLER_AXIS_LEFTY, 30000);   // a flick of the stick, too
  Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  Frame();
  EXPECT_EQ(holdEnter, 1);
  EXPECT_EQ(holdDown, 1);
  Frame();
  EXPECT_EQ(holdEnter, 0);
  EXPECT_EQ(holdDown, 0);
}

struct StickCase {
  SDL_GameControllerAxis axis;
  Sint16 value;
  int keyCode;   // 0: none
};

TEST_F(Controller, TheLeftStickPastItsDeadZoneActsAsAnArrow) {
  const StickCase cases[] = {
      {SDL_CONTROLLER_AXIS_LEFTX, -30000, KEY_INPUT_LEFT}, {SDL_CONTROLLER_AXIS_LEFTX, 30000, KEY_INPUT_RIGHT},
      {SDL_CONTROLLER_AXIS_LEFTY, -32768, KEY_INPUT_UP},   {SDL_CONTROLLER_AXIS_LEFTY, 32767, KEY_INPUT_DOWN},
      {SDL_CONTROLLER_AXIS_LEFTX, 10000, 0},               {SDL_CONTROLLER_AXIS_LEFTY, -10000, 0},  // inside it
      {SDL_CONTROLLER_AXIS_RIGHTX, 30000, 0},              {SDL_CONTROLLER_AXIS_RIGHTY, -30000, 0}, // not that stick
  };
  for (const StickCase& c : cases) {
    SCOPED_TRACE(std::string(SDL_GameControllerGetStringForAxis(c.axis)) + " at " + std::to_string(c.value));
    Axis(c.axis, c.value);
    for (int frame = 1; frame <= 3; ++frame) {
      Frame();
      EXPECT_EQ(KeysDown(), c.keyCode ? 1 : 0);
      if (c.keyCode) {
        EXPECT_EQ(Down(c.keyCode), 1);
      }
    }
    if (c.keyCode == KEY_INPUT_UP) {
      EXPECT_EQ(holdUp, 3) << "held, it counts like the key";
    }
    Axis(c.axis, 0);
    Frame();
    EXPECT_EQ(KeysDown(), 0);
  }
}

TEST_F(Controller, OneRemovedWhileItsButtonIsHeldLetsTheKeyGoAndAnotherCanCome) {
  Button(SDL_CONTROLLER_BUTTON_A, true);
  Frame();
  Frame();
  ASSERT_EQ(holdZ, 2);
  Unplug();
  Frame();
  EXPECT_EQ(holdZ, 0);
  EXPECT_EQ(KeysDown(), 0);

  PlugIn();
  Button(SDL_CONTROLLER_BUTTON_B, true);
  Frame();
  EXPECT_EQ(holdX, 1);
}

TEST_F(Controller, NothingOnItQuits) {
  for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button)
    Button(static_cast<SDL_GameControllerButton>(button), true);
  for (int axis = 0; axis < SDL_CONTROLLER_AXIS_MAX; ++axis) Axis(static_cast<SDL_GameControllerAxis>(axis), 32767);
  EXPECT_TRUE(platform::Pump());
  Frame();
  EXPECT_EQ(Down(KEY_INPUT_ESCAPE), 0);
  EXPECT_FALSE(platform::IsKeyDown(KEY_INPUT_ESCAPE));
  EXPECT_TRUE(platform::Pump());
}

// While the game stands still its controllers are not listened to.
TEST_F(Controller, ListenedToAgainOnceTheGameGoesOn) {
  SendWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  std::thread later([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    SendWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  });
  EXPECT_TRUE(platform::Pump());   // stands still until the focus is back
  later.join();
  Button(SDL_CONTROLLER_BUTTON_A, true);
  Frame();
  EXPECT_EQ(holdZ, 1);
}

}  // namespace
