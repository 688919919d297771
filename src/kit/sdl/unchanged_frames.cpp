// A real window skips frames that are the same as the one it shows. In a
// file of its own, so that a benchmark can link the game with an answer of
// its own beside it (the game drawing every frame, as before).
#include "kit/platform.h"
#include "kit/sdl/frame_output.h"

namespace kit::platform {

// Under Wayland every frame is still sent: while SDL's surface goes without
// a commit, clicks on the buttons of libdecor's title bar are lost (seen with
// weston and SDL 2.26: the close button did nothing on a standing screen).
bool MaySkipUnchangedFrames() { return !sdl::PresentsThroughWayland(); }

}  // namespace kit::platform
