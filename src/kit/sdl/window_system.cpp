/*
 * Ends the process through write and _exit, so no exit handlers or stdio flushing run.
 */
#include "kit/sdl/window_system.h"

#include <unistd.h>

namespace kit::sdl {

void EndForLostDisplay() {
  static const char kLine[] = "kit: the connection to the display was lost\n";
  (void)!write(STDERR_FILENO, kLine, sizeof kLine - 1);
  _exit(1);
}

}  // namespace kit::sdl
