#include "scenes/scenes.h"

#include "input/keys.h"

Scene scene;                  // the current screen
int32_t titleCursor;          // 0 to 2: the selected title row
int32_t pauseCursor;          // 0 to 3: the selected pause row
int32_t quitRequested;        // 1 once a quit row has been confirmed

void UpdateFrame() { SampleKeys(); }
