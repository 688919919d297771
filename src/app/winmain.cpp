#include "app/winmain.h"

#include "input/keys.h"
#include "render/frame.h"
#include "app/assets/images.h"
#include "app/player_words.h"
#include "scenes/scenes.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  ChangeWindowMode(TRUE);
  SetGraphMode(800, 600, 32, 60);
  SetMainWindowText("Quintarel");
  TellKitOfTheGame();   // its folders, its keys and the words its player is told
  // A kit that cannot start says why on stderr and the program fails; a
  // second copy ends quietly with 0, leaving the first undisturbed.
  if (DxLib_Init() != 0) return IsAnotherCopyRunning() ? 0 : 1;
  SetDrawScreen(DX_SCREEN_BACK);

  LoadImages();
  holdZ = holdX = holdUp = holdDown = holdEnter = 0;
  titleCursor = 0;
  pauseCursor = 0;
  quitRequested = 0;
  SetFontSize(28);
  ChangeFontType(DX_FONTTYPE_ANTIALIASING);
  scene = Title;

  if (ProcessMessage() == 0) {
    for (;;) {
      if (CheckHitKey(KEY_INPUT_ESCAPE) != 0) break;
      if (quitRequested == 1) break;
      UpdateFrame();
      DrawFrame();
      if (ProcessMessage() != 0) break;
    }
  }

  DxLib_End();
  return 0;
}
