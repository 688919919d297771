// The game's colours, in one place so that every picture agrees.
#pragma once

#include "paint.h"

namespace art::palette {

// Space.
constexpr Rgb kVoid = Hex(0x03050c);
constexpr Rgb kDeepBlue = Hex(0x0b1538);
constexpr Rgb kNebulaViolet = Hex(0x5a2a9c);
constexpr Rgb kNebulaBlue = Hex(0x1f4fb0);
constexpr Rgb kNebulaTeal = Hex(0x0f7a8a);
constexpr Rgb kNebulaRose = Hex(0x9c2a6a);
constexpr Rgb kStarWhite = Hex(0xf4f8ff);
constexpr Rgb kStarBlue = Hex(0xa8c8ff);
constexpr Rgb kStarGold = Hex(0xffe2a8);

// The player: cool white, cyan and blue, with a hot engine.
constexpr Rgb kHullLight = Hex(0xf2f7ff);
constexpr Rgb kHullMid = Hex(0xa9bdd6);
constexpr Rgb kHullDark = Hex(0x4a5f80);
constexpr Rgb kCyan = Hex(0x38e8ff);
constexpr Rgb kWingBlue = Hex(0x2a64ff);
constexpr Rgb kWingDeep = Hex(0x142a78);
constexpr Rgb kOutline = Hex(0x050a1e);
constexpr Rgb kFlameCore = Hex(0xfff6c8);
constexpr Rgb kFlame = Hex(0xffa21f);
constexpr Rgb kFlameEdge = Hex(0xff4a1a);

// Danger and health.
constexpr Rgb kShotRed = Hex(0xff2a3a);
constexpr Rgb kShotHot = Hex(0xffd84a);
constexpr Rgb kHealGreen = Hex(0x3dff8a);
constexpr Rgb kHealDeep = Hex(0x0a5a34);

// Panels of the title, how-to and game-over pictures.
constexpr Rgb kPanel = Hex(0x0b1430);
constexpr Rgb kPanelEdge = Hex(0x3a7bd5);
constexpr Rgb kInk = Hex(0xe8f0ff);
constexpr Rgb kInkDim = Hex(0x9fb0d0);
constexpr Rgb kGold = Hex(0xffcf4a);

// An enemy's colours, chosen by its tens so that 28, 38 and 48 differ at a glance.
struct Tint {
  Rgb rim;    // bright ring and glow
  Rgb body;   // middle of the shell
  Rgb shade;  // shell's dark edge
};
Tint EnemyTint(int number);

}  // namespace art::palette
