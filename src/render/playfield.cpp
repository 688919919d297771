#include "render/playfield.h"

void DrawPlayField() {}
