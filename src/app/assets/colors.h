// The three text colours, packed by the kit before WinMain runs.
#pragma once

extern unsigned int colorBlack;   // the selected title row
extern unsigned int colorWhite;   // the pause heading and selected row, the score line, the HUD
extern unsigned int colorGray;    // the menu rows not selected
