// A fixture for tests of the real SDL platform on SDL's dummy video driver:
// a started 800 x 600 window that has the focus, past its first pump, and a
// lock folder of the test's own. Events are pushed into SDL's queue as the
// system would send them.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "input/keys.h"
#include "kit/platform.h"

class DummyWindowTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    char pattern[] = "/tmp/quintarel-sdl-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    runtimeDir_ = pattern;
    setenv("XDG_RUNTIME_DIR", pattern, 1);
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(runtimeDir_); }

  void SetUp() override {
    kit::platform::WindowSettings settings;
    settings.width = 800;
    settings.height = 600;
    settings.windowed = true;
    settings.caption = "Quintarel test";
    settings.keys = GameKeys();   // the window's keys among them
    ASSERT_EQ(kit::platform::Start(settings), kit::platform::StartResult::Ok);
    for (Uint32 id = 1; id < 100 && windowId_ == 0; ++id)
      if (SDL_GetWindowFromID(id)) windowId_ = id;
    ASSERT_NE(windowId_, 0u);
    SendWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_TRUE(kit::platform::Pump());
  }
  void TearDown() override { kit::platform::Stop(); }

  // An event for the window (or, given, another window's id).
  void SendWindowEvent(Uint8 what, Uint32 windowId = 0) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = windowId ? windowId : windowId_;
    event.window.event = what;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }

  static inline std::string runtimeDir_;
  Uint32 windowId_ = 0;
};
