// The game kit: window, message pump, back buffer and flip, pictures, text,
// keyboard and random numbers, behind one flat API with the kit's own names.
//
// Every operation is called from the game's one thread. Failures return -1
// (or the invalid handle -1) and write one line on stderr; none of them
// aborts the process. Texts are UTF-8.
//
// Each operation says what it does here, on every system the kit runs on
// (Linux, Windows, a browser's page), with what differs said where it does.
// "Ignored" marks what is
// accepted for the game's sake and has no effect. The operations the game
// was written against come first; the kit's own additions, which that kit
// does not have, stand apart at the end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/keycodes.h"
#include "kit/types/types.h"

//------------------------------------------------------------------------------
// Constants the game passes
//------------------------------------------------------------------------------
constexpr int TRUE = 1;
constexpr int FALSE = 0;

// There is one screen, the back buffer; both names choose it.
constexpr int DX_SCREEN_FRONT = -1;
constexpr int DX_SCREEN_BACK = -2;

// Font types (DX_FONTTYPE_*): flags, in kit/types/types.h. Only the
// anti-aliasing flag has an effect; the edge flag is accepted and ignored (no
// edge is drawn).

//------------------------------------------------------------------------------
// Start, window and frame
//------------------------------------------------------------------------------
// Record a setting for DxLib_Init; changes after the start are ignored.
int ChangeWindowMode(int windowed);            // TRUE: a window; FALSE: full screen on the desktop
int SetGraphMode(int width, int height,        // the back buffer's size (1 to 4096 each side);
                 int colorBitDepth,            // ignored: the back buffer is always 32-bit
                 int refreshRate);             // ignored: the flip keeps 60 passes a second on every display
int SetMainWindowText(const char* text);       // the window's caption (null: none); also names the lock below

// Opens the window (its drawing area of the size recorded), makes the back
// buffer, seeds GetRand from the clock and returns 0; called again once
// started, does nothing. Refuses a second copy for the same user and caption
// (a lock in the user's runtime folder, released when the process dies; on
// Windows a mutex named after the user; in a browser none, each page being
// a copy of its own): -1 without a word, and IsAnotherCopyRunning() says
// so. Any other failure: -1 with one line on stderr (on Windows also in a
// message box, in a browser also on the page). On Windows it enters the
// folder of the .exe, so that relative paths name the files beside it.
int DxLib_Init();

// Closes the window and releases the pictures and fonts; the font settings go
// back to their defaults, so that a kit started again begins as the first
// time. Safe to call without a start, and twice.
int DxLib_End();

// Checks the value (DX_SCREEN_BACK or DX_SCREEN_FRONT: 0; anything else: -1)
// and nothing more: every drawing goes to the back buffer, shown at the flip.
int SetDrawScreen(int screen);

// Handles every waiting event and returns 0; -1 once the window has been
// closed (and before the start). While the window is minimised or not active
// it waits, handling events without spinning, until it is active again or
// closed: the game stands still.
int ProcessMessage();

// Fills the back buffer black; with a rectangle, only that part of it.
int ClearDrawScreen(const KitRect* clearRect = nullptr);

// Shows the back buffer in the window (scaled when the window is not its
// size) at the display's next refresh, and returns at the next of the
// flip's deadlines, 60 a second on every display: the game plays at the
// same speed at any refresh rate. A display slower than that shows the
// frames it can; every pass still runs. -1 before the start.
int ScreenFlip();

//------------------------------------------------------------------------------
// Colours and font
//------------------------------------------------------------------------------
// An opaque colour, each channel clamped to 0..255; works before the start.
unsigned int GetColor(int red, int green, int blue);

// The default font: a sans-serif face with Japanese glyphs, found through
// fontconfig (on Windows and in a browser: chosen the same way among the
// faces in the program's folder of faces, SetDataFolders, beside the
// program or packed with the page). Settings are kept as given and read
// back as given; drawing clamps them to what a face can do.
int SetFontSize(int size);                     // character height in pixels (drawn within 1 to 256)
int SetFontThickness(int thickness);           // weight / 100 (drawn within 1 to 9)
int ChangeFontType(int fontType);              // DX_FONTTYPE_*: see the font types above
int GetFontSize();                             // as last set
int GetFontThickness();                        // as last set

//------------------------------------------------------------------------------
// Pictures
//------------------------------------------------------------------------------
// Reads the file and decodes it by its content (PNG or JPEG, whatever its
// name), refusing sides above 4096 before decoding. A handle (0 or more), or
// -1 with one line on stderr naming the file.
//
// Frames at a density. Where the window's pixels are a whole number s of
// the game's units (a screen at 200 %), the back buffer is s times the size
// of SetGraphMode's each side, and every position and size given to the
// drawing operations stays in the game's units, placed at s times them.
// Each picture is then drawn from its copy at that density, <dir>/<s>x/<name>
// beside its file (pics/2x/a.png for pics/a.png), which must be exactly s
// times its size; where there is none, or the copy is refused (one line on
// stderr naming it), from the picture enlarged pixel for pixel. Texts are
// rasterised at s times the font's size where the text at 1 stands. At
// density 1 nothing of this applies.
int LoadGraph(const char* path,
              int notUse3DFlag = 0);           // ignored

// Draws the picture with its top-left corner at (x, y), clipped to the back
// buffer. transFlag 0: the whole rectangle, opaque. Anything else: honours the
// picture's transparency (its alpha, or a PNG's transparent colour; a JPEG
// has none). A handle that names no picture draws nothing and returns -1.
int DrawGraph(int x, int y, int handle, int transFlag);

//------------------------------------------------------------------------------
// Text
//------------------------------------------------------------------------------
// Draws the text in the default font with its top-left corner at (x, y) in an
// opaque colour, clipped to the back buffer. Invalid UTF-8 bytes are skipped;
// with no font found, one line on stderr and nothing is drawn.
int DrawString(int x, int y, const char* text, unsigned int color,
               unsigned int edgeColor = 0);    // ignored: no edge is drawn

// printf into 2,048 bytes (a longer text is cut there), then DrawString.
int DrawFormatString(int x, int y, unsigned int color, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

//------------------------------------------------------------------------------
// Keyboard, by the kit's key codes (KEY_INPUT_*, 0 to 255)
//------------------------------------------------------------------------------
// Fills 256 entries, 1 down and 0 up; a key pressed and released since the
// last call counts as down once.
int GetHitKeyStateAll(char* keyStateBuf);
// 1 while the key is down at the moment of the call, or once after a press
// and release since the last call for that key; 0 otherwise.
int CheckHitKey(int keyCode);

//------------------------------------------------------------------------------
// Random numbers
//------------------------------------------------------------------------------
// Uniform on 0..randMax inclusive, without modulo bias; 0 for randMax <= 0.
// From a small generator of our own, so that a seed replays the same game
// with any compiler and any standard library.
int GetRand(int randMax);

//==============================================================================
// The kit's own additions: not in the kit the game was written against
//==============================================================================
// KIT_DEFAULT_FONT_SIZE and KIT_DEFAULT_FONT_THICKNESS (the font's settings
// before SetFontSize and SetFontThickness) and KitRect (left and top inside,
// right and bottom outside) are in kit/types/types.h.

// 1 when the last DxLib_Init failed because another copy runs (the game then
// ends quietly); 0 otherwise.
int IsAnotherCopyRunning();

// The folders of the game's own files, which the kit reads from the folder
// the game runs in (on Windows beside the program, in a browser among the
// page's packed files). Before a real window opens, the kit looks whether
// each holds a file, and the player is told of those that do not (see
// SetPlayerWords); a folder that the program carries copies of inside
// itself (on Windows) is never missing, each file it lacks being read from
// the program. The folder of faces is where the kit finds its font
// where the system has none of its own (Windows, a browser); it is looked
// at only there. Given before DxLib_Init; each call replaces the list.
struct KitDataFolder {
  std::string name;                              // relative to the folder the program runs in
  std::string holds;                             // what the player's words call its files: pictures
  bool faces = false;                            // the folder of faces
};
int SetDataFolders(const std::vector<KitDataFolder>& folders);

// What the player is told before the window opens comes in the game's
// words, from the facts the kit gives: the kit's own line (on stderr, and
// after the game's sentence where there is a box or a page to show it).
enum class KitStartFailure {
  NoSuchWindow,                                  // the drawing area asked for is not possible
  WindowNotOpened,                               // the system could not open a window
};
// Where the system keeps the program's files, which the player's advice
// follows.
enum class KitFilesPlace {
  StartFolder,                                   // the folder the game was started in (Linux)
  BesideProgram,                                 // the program's own folder (Windows)
  PackedWithPage,                                // among the files packed with a browser's page
};
struct KitMissingData {
  std::vector<KitDataFolder> missing;            // in the order given, at least one
  std::string folder;                            // the folder they were looked for in, in full
  KitFilesPlace place = KitFilesPlace::StartFolder;
};
struct KitWords {
  std::string sentence;                          // for the player, first in a box or on the page
  std::string line;                              // the technical line, on stderr and after the sentence
};
struct KitPlayerWords {
  // The sentence that opens a start-up failure's box (the kit's line follows).
  std::string (*cannotStart)(const std::string& caption, KitStartFailure failure) = nullptr;
  // Both words for data folders that hold nothing; the game starts all the same.
  KitWords (*dataMissing)(const std::string& caption, const KitMissingData& facts) = nullptr;
};
// Without words given, the player is told the kit's line alone, and of
// missing data nothing beyond what each missing file says.
int SetPlayerWords(const KitPlayerWords& words);

// The keys the game plays with and the keys of its window, in one table the
// game gives before DxLib_Init, which every side takes: a window switches
// full screen by the window's keys, which never reach the game's keys; a
// browser's page hands the played keys to the game (Z and X by their
// labels where the table says so) and keeps every other for itself.
// KitKey and KitKeyUse are in kit/types/types.h.
int SetGameKeys(const std::vector<KitKey>& keys);
