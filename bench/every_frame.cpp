// quintarel-every-frame: the game as it was before unchanged frames were
// skipped, for the benchmark to measure beside it in the same run: this
// answer is linked in place of the SDL platform's own.
#include "kit/platform.h"

namespace kit::platform {

bool MaySkipUnchangedFrames() { return false; }

}  // namespace kit::platform
