// The SDL platform's own setting, beside the platform contract (kit/platform.h).
#pragma once

namespace kit::sdl {

// A real window skips the frames that are the same as the one it shows,
// under every window system: the default. A program that measures what
// every frame costs says no, before the kit starts.
void SetMaySkipUnchangedFrames(bool may);

}  // namespace kit::sdl
