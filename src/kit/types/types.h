// The kit's plain types and constants, which its rooms below the API (the
// frame, text) share with the game: a leaf, including nothing of the kit.
// The game sees them through kit/kit.h, which says what each is for.
#pragma once

// Font types: flags. Only the anti-aliasing flag has an effect; the edge
// flag is accepted and ignored (no edge is drawn).
constexpr int DX_FONTTYPE_NORMAL = 0;          // plain glyphs
constexpr int DX_FONTTYPE_EDGE = 1;            // ignored: drawn as DX_FONTTYPE_NORMAL
constexpr int DX_FONTTYPE_ANTIALIASING = 2;    // smooth glyphs
constexpr int DX_FONTTYPE_ANTIALIASING_EDGE = 3;  // drawn as DX_FONTTYPE_ANTIALIASING

constexpr int KIT_DEFAULT_FONT_SIZE = 16;      // the font size before SetFontSize
constexpr int KIT_DEFAULT_FONT_THICKNESS = 6;  // the font thickness before SetFontThickness

struct KitRect {                               // left and top inside, right and bottom outside
  int left, top, right, bottom;
};

// A key of the game's table (SetGameKeys, kit/kit.h) and its use.
enum class KitKeyUse {
  Played,                                        // by its place on the keyboard
  PlayedByLabel,                                 // a letter, by the label the player's layout gives it
  FullScreen,                                    // switches between the window and full screen
  FullScreenWithAlt,                             // the same with Alt held; played without
};
struct KitKey {
  int code;                                      // KEY_INPUT_*
  KitKeyUse use;
};
