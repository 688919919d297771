// The program's spine: start the kit, load the pictures, run the frame loop,
// shut down.
#pragma once

#include "kit/kit.h"

// The Windows entry point's argument types, which the game names but never
// reads. On Windows, WinMain is the program's entry point, called by the C
// runtime: the types there are the system's own (as <windows.h> spells them,
// without bringing it in), and WinMain has C linkage.
#ifdef _WIN32
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
using LPSTR = char*;
#ifndef WINAPI
#define WINAPI __stdcall
#endif
extern "C" int WINAPI WinMain(HINSTANCE instance, HINSTANCE prevInstance, LPSTR commandLine, int showCommand);
#else
using HINSTANCE = void*;
using LPSTR = char*;
#define WINAPI
#endif

// 0 when the game ran and ended; 1 when the kit could not start (no display,
// for example); 0 also when another copy is already running.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE prevInstance, LPSTR commandLine, int showCommand);
