#include "scenes/scenes.h"

#include "input/keys.h"
#include "play/field.h"
#include "play/step.h"

Scene scene;                  // the current screen
int32_t titleCursor;          // 0 to 2: the selected title row
int32_t pauseCursor;          // 0 to 3: the selected pause row
int32_t quitRequested;        // 1 once a quit row has been confirmed

// Kept: the hold counters run on across scene changes (in every handler
// below), so a key still held after it changed the scene is no first press in
// the next one.

namespace {

enum TitleRow : int32_t { kPlay = 0, kHowToPlay = 1, kQuitFromTitle = 2 };
enum PauseRow : int32_t { kResume = 0, kRestart = 1, kToTitle = 2, kQuitFromPause = 3 };

constexpr int32_t kTitleRowCount = kQuitFromTitle + 1;
constexpr int32_t kPauseRowCount = kQuitFromPause + 1;

// Return and Z pressed in the same frame confirm once.
bool Confirmed() { return FirstPress(holdEnter) || FirstPress(holdZ); }

// Up, then Down, each wrapping; both in one frame leave the cursor where it
// was. Kept: a menu keeps its cursor when it is left and entered again.
void MoveCursor(int32_t& cursor, int32_t rows) {
  if (MenuRepeat(holdUp)) cursor = cursor <= 0 ? rows - 1 : cursor - 1;
  if (MenuRepeat(holdDown)) cursor = cursor >= rows - 1 ? 0 : cursor + 1;
}

void StartGame() {
  scene = Playing;
  ResetPlayField();
}

void UpdateTitle() {
  MoveCursor(titleCursor, kTitleRowCount);
  if (!Confirmed()) return;
  switch (titleCursor) {
    case kPlay: StartGame(); break;
    case kHowToPlay: scene = HowToPlay; break;
    case kQuitFromTitle: quitRequested = 1; break;
  }
}

void UpdateHowToPlay() {
  if (FirstPress(holdEnter) || FirstPress(holdZ) || FirstPress(holdX)) scene = Title;
}

void UpdatePlaying() {
  PlayStep();
  if (player.hp == 0) scene = GameOver;
  // Kept: the pause wins over the game over of the same frame; the game ends
  // after the first step once resumed.
  if (FirstPress(holdX)) scene = Paused;
}

void UpdatePaused() {
  MoveCursor(pauseCursor, kPauseRowCount);
  if (Confirmed()) {
    switch (pauseCursor) {
      case kResume: scene = Playing; break;
      case kRestart: StartGame(); break;
      case kToTitle: scene = Title; break;      // Kept: the play field keeps its state
      case kQuitFromPause: quitRequested = 1; break;
    }
  }
  // Kept: X comes last, so it turns "to the title" of the same frame into a
  // resume.
  if (FirstPress(holdX)) scene = Playing;
}

// Nothing is reset: the play field and the score stay until the next game.
void UpdateGameOver() {
  if (FirstPress(holdZ) || FirstPress(holdX) || FirstPress(holdEnter)) scene = Title;
}

}  // namespace

// The scene is read once: a handler that changes it leaves the new scene's
// handler for the next frame.
void UpdateFrame() {
  SampleKeys();
  static constexpr PerScene<void (*)()> kHandlers{UpdateTitle, UpdateHowToPlay, UpdatePlaying, UpdatePaused,
                                                  UpdateGameOver};
  if (const auto handler = kHandlers.Of(scene)) (*handler)();
}
