/*
 * Paints the current scene's screen and presents it. DrawFrame picks one routine by scene; the
 * routines read the cursors, score and play field, and change none of them.
 */
#include "render/frame.h"

#include "kit/kit.h"
#include "play/field.h"
#include "app/assets/colors.h"
#include "app/assets/images.h"
#include "render/playfield.h"
#include "scenes/scenes.h"

namespace {

// A menu row: the selected one stands 30 pixels further left, in its own colour.
struct MenuRow {
  const char* text;
  int y;
};

// With x at 650 the selected row starts at 620; a cursor outside 0 to N - 1 highlights no row.
template <int N>
void DrawMenu(const MenuRow (&rows)[N], int cursor, int x, unsigned int selectedColor) {
  for (int row = 0; row < N; ++row) {
    const bool selected = row == cursor;
    DrawString(selected ? x - 30 : x, rows[row].y, rows[row].text, selected ? selectedColor : colorGray, 0);
  }
}

// Same order as TitleRow in scenes.cpp: titleCursor picks the highlight here and the action there.
constexpr MenuRow kTitleMenu[] = {
    {"プレイ", 450},
    {"操作方法", 480},
    {"ゲーム終了", 510},
};

constexpr MenuRow kPauseMenu[] = {
    {"ゲーム再開", 300},
    {"リスタート", 330},
    {"タイトルへ", 360},
    {"ゲーム終了", 390},
};

void DrawTitle() {
  DrawGraph(0, 0, Images.titleScreen, 1);
  DrawMenu(kTitleMenu, titleCursor, 650, colorBlack);
}

void DrawHowToPlay() { DrawGraph(0, 0, Images.howToPlayScreen, 0); }

void DrawPaused() {
  // The field goes first, so the menu text lies over it.
  DrawPlayField();
  DrawString(300, 240, "ポーズ", colorWhite, 0);
  DrawMenu(kPauseMenu, pauseCursor, 330, colorWhite);
}

void DrawGameOver() {
  DrawGraph(0, 0, Images.gameOverScreen, 0);
  SetFontSize(50);
  SetFontThickness(5);
  DrawFormatString(50, 250, colorWhite, "Your Score : %d", player.score);
  // Kept: the font is left at 30 and 3, for every later text of the run.
  SetFontSize(30);
  SetFontThickness(3);
}

}  // namespace

int DrawFrame() {
  ClearDrawScreen();
  // Entries follow PerScene's field order; for a scene value that names none, just the cleared
  // screen is flipped.
  static constexpr PerScene<void (*)()> kScreens{DrawTitle, DrawHowToPlay, DrawPlayField, DrawPaused, DrawGameOver};
  if (const auto draw = kScreens.Of(scene)) (*draw)();
  return ScreenFlip();
}
