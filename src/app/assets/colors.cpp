#include "app/assets/colors.h"

#include "kit/kit.h"

unsigned int colorBlack = GetColor(0, 0, 0);        // the selected title row
unsigned int colorWhite = GetColor(255, 255, 255);  // the pause heading and selected row, the score line, the HUD
unsigned int colorGray = GetColor(128, 128, 128);   // the menu rows not selected
