// Placeholder until the blitter lands.
#include "kit/image.h"

namespace kit {

void DrawImage(Surface&, int, int, const Image&, bool) {}

}  // namespace kit
