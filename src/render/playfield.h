// The play field and its heads-up display.
#pragma once

void DrawPlayField();
