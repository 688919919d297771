// A real window skips frames that are the same as the one it shows, under
// X11 and under Wayland alike. In a file of its own, so that a benchmark can
// link the game with an answer of its own beside it (the game drawing every
// frame, as before).
#include "kit/platform.h"

namespace kit::platform {

bool MaySkipUnchangedFrames() { return true; }

}  // namespace kit::platform
