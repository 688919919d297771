#include "app/winmain.h"

#ifdef QUINTAREL_DATA_DIR
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>
#endif

int main() {
#ifdef QUINTAREL_DATA_DIR
  // The installed game reads its pictures from ./img like any other build,
  // from the data folder fixed when it was built, whichever folder it is
  // started in.
  if (chdir(QUINTAREL_DATA_DIR) != 0) {
    std::fprintf(stderr, "quintarel: cannot enter %s: %s\n", QUINTAREL_DATA_DIR, std::strerror(errno));
    return 1;
  }
#endif
  return WinMain(nullptr, nullptr, nullptr, 0);
}
