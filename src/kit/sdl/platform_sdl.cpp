// Placeholder until the SDL platform lands: no display.
#include <cstdio>

#include "kit/platform.h"

namespace kit::platform {

StartResult Start(const WindowSettings&) {
  std::fprintf(stderr, "kit: cannot start: the window is not built yet\n");
  return StartResult::Failed;
}
void Stop() {}
bool Pump() { return false; }
bool IsKeyDown(int) { return false; }
void ReadKeys(uint8_t down[256]) {
  for (int i = 0; i < 256; ++i) down[i] = 0;
}
void Present(const uint32_t*, int, int) {}
uint64_t ClockSeed() { return 1; }

}  // namespace kit::platform
