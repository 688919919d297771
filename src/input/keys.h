// The per-frame keyboard snapshot and the hold counters of the five keys
// whose timing matters.
#pragma once

#include <cstdint>
#include <vector>

#include "kit/kit.h"

extern char keyState[256];    // 1 for each key down at this frame's sampling
extern int32_t holdZ;         // frames Z has been down without a break, this one included
extern int32_t holdX;
extern int32_t holdUp;
extern int32_t holdDown;
extern int32_t holdEnter;     // Return

// Every key the game and its window take, by use: the arrows, Z and X (by
// their labels), Return and Escape; F11 and Alt+Return for full screen.
const std::vector<KitKey>& GameKeys();

// The head of UpdateFrame: takes the snapshot and counts the holds.
void SampleKeys();

// The tests the scenes and the play step make on a counter.
inline bool FirstPress(int32_t hold) { return hold == 1; }
inline bool MenuRepeat(int32_t hold) { return hold == 1 || (hold > 0 && hold % 20 == 0); }
inline bool FireRepeat(int32_t hold) { return hold > 0 && hold % 6 == 0; }
