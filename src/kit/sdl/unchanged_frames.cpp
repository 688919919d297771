// A real window skips frames that are the same as the one it shows, under
// X11 and under Wayland alike. In a library of its own
// (quintarel_kit_sdl_skipping), so that a benchmark can link the game with
// an answer of its own instead (the game drawing every frame).
#include "kit/platform.h"

namespace kit::platform {

bool MaySkipUnchangedFrames() { return true; }

}  // namespace kit::platform
