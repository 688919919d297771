// quintarel-every-frame: the game drawing and sending every frame, for the
// benchmark to measure beside the game that skips unchanged ones: its answer
// to whether they may be skipped, linked where the game links the real
// window's (quintarel_kit_sdl_skipping).
#include "kit/platform.h"

namespace kit::platform {

bool MaySkipUnchangedFrames() { return false; }

}  // namespace kit::platform
