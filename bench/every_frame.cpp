// quintarel-every-frame: the game drawing and sending every frame, for the
// benchmark to measure beside the game that skips unchanged ones: the SDL
// platform told so before main, and so before the kit starts.
#include "kit/sdl/platform_sdl.h"

namespace {

[[maybe_unused]] const bool kEveryFrame = (kit::sdl::SetMaySkipUnchangedFrames(false), true);

}  // namespace
