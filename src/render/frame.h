// One picture per frame: clear, the current scene's screen, flip.
#pragma once

int DrawFrame();
