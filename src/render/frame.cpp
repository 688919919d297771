#include "render/frame.h"

#include "kit/kit.h"

int DrawFrame() {
  ClearDrawScreen();
  return ScreenFlip();
}
