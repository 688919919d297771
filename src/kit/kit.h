// The game kit: window, message pump, back buffer and flip, pictures, text,
// keyboard and random numbers, behind one flat API with the kit's own names.
//
// Every operation is called from the game's one thread. Failures return -1
// (or the invalid handle -1) and write one line on stderr; none of them
// aborts the process. Texts are UTF-8.
#pragma once

#include <cstdint>

#include "kit/keycodes.h"

//------------------------------------------------------------------------------
// Constants the game passes
//------------------------------------------------------------------------------
constexpr int TRUE = 1;
constexpr int FALSE = 0;

constexpr int DX_SCREEN_FRONT = -1;            // the visible buffer
constexpr int DX_SCREEN_BACK = -2;             // the back buffer, shown at the flip

constexpr int DX_FONTTYPE_NORMAL = 0;          // plain glyphs
constexpr int DX_FONTTYPE_EDGE = 1;            // flag: glyphs with an edge
constexpr int DX_FONTTYPE_ANTIALIASING = 2;    // flag: smooth glyphs
constexpr int DX_FONTTYPE_ANTIALIASING_EDGE = 3;

constexpr int KIT_DEFAULT_FONT_SIZE = 16;      // before SetFontSize
constexpr int KIT_DEFAULT_FONT_THICKNESS = 6;  // before SetFontThickness

// The Windows entry point's argument types, which the game names but never reads.
using HINSTANCE = void*;
using LPSTR = char*;
#define WINAPI

struct KitRect {                               // a rectangle: left/top inside, right/bottom outside
  int left, top, right, bottom;
};

//------------------------------------------------------------------------------
// Start, window and frame
//------------------------------------------------------------------------------
int ChangeWindowMode(int windowed);                                   // record: windowed (TRUE) or full screen
int SetGraphMode(int width, int height, int colorBitDepth, int refreshRate);  // record the drawing area's size
int SetMainWindowText(const char* text);                              // record the window's caption
int DxLib_Init();                                                     // open the window and start the kit; 0 or -1
int DxLib_End();                                                      // close the window, release everything
int IsAnotherCopyRunning();                                           // 1 when DxLib_Init failed for a second copy
int SetDrawScreen(int screen);                                        // choose the drawing target
int ProcessMessage();                                                 // handle waiting events; -1 once closed
int ClearDrawScreen(const KitRect* clearRect = nullptr);              // fill the target (or a part) with black
int ScreenFlip();                                                     // show the back buffer, paced to the display

//------------------------------------------------------------------------------
// Colours and font
//------------------------------------------------------------------------------
unsigned int GetColor(int red, int green, int blue);                  // packed opaque colour; works before the start
int SetFontSize(int size);                                            // default font's character height in pixels
int SetFontThickness(int thickness);                                  // default font's weight / 100 (1 to 9)
int ChangeFontType(int fontType);                                     // DX_FONTTYPE_*
int GetFontSize();                                                    // default font's size now
int GetFontThickness();                                               // default font's thickness now

//------------------------------------------------------------------------------
// Pictures
//------------------------------------------------------------------------------
int LoadGraph(const char* path, int notUse3DFlag = 0);                // decode a PNG or JPEG; handle or -1
int DrawGraph(int x, int y, int handle, int transFlag);               // draw at (x, y); 1 honours transparency

//------------------------------------------------------------------------------
// Text
//------------------------------------------------------------------------------
int DrawString(int x, int y, const char* text, unsigned int color,
               unsigned int edgeColor = 0);                           // draw with its top-left corner at (x, y)
int DrawFormatString(int x, int y, unsigned int color, const char* format, ...)
    __attribute__((format(printf, 4, 5)));                            // printf into 2,048 bytes, then DrawString

//------------------------------------------------------------------------------
// Keyboard
//------------------------------------------------------------------------------
int GetHitKeyStateAll(char* keyStateBuf);                             // fill 256 entries, 1 down, 0 up
int CheckHitKey(int keyCode);                                         // 1 while the key is down now, or once after a tap

//------------------------------------------------------------------------------
// Random numbers
//------------------------------------------------------------------------------
int GetRand(int randMax);                                             // uniform on 0..randMax inclusive
