// The five screens and what the keys do on each.
#pragma once

#include <cstdint>

enum Scene : int32_t {
  Title = 0,
  HowToPlay = 1,
  Playing = 2,
  Paused = 3,
  GameOver = 4,
};

// One thing per scene (a handler, a drawing routine, a name), and the one
// switch on a scene that picks among them: null for a value that names none.
template <typename T>
struct PerScene {
  T title, howToPlay, playing, paused, gameOver;

  const T* Of(Scene s) const {
    switch (s) {
      case Title: return &title;
      case HowToPlay: return &howToPlay;
      case Playing: return &playing;
      case Paused: return &paused;
      case GameOver: return &gameOver;
    }
    return nullptr;
  }
};

extern Scene scene;              // the current screen
extern int32_t titleCursor;      // 0 to 2: the selected title row
extern int32_t pauseCursor;      // 0 to 3: the selected pause row
extern int32_t quitRequested;    // 1 once a quit row has been confirmed

// Key sampling, then the current scene's handler.
void UpdateFrame();
