// The program's spine: start the kit, load the pictures, run the frame loop,
// shut down.
#pragma once

#include "kit/kit.h"

// 0 when the game ran and ended; 1 when the kit could not start (no display,
// for example); 0 also when another copy is already running.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE prevInstance, LPSTR commandLine, int showCommand);
