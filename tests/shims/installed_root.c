/* Preloaded into the unpacked game (LD_PRELOAD), lets it find its files
   where the package put them without installing it: a folder under /usr
   that it enters (its data folder, fixed when it was built) is looked for
   under INSTALLED_ROOT, the root the package was unpacked into. Nothing is
   mounted, so nothing can reach the system's /usr; it needs no privileges,
   and runs as well in a chroot or a container as on a desktop. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

int chdir(const char* path) {
  static int (*system_chdir)(const char*);
  if (!system_chdir) system_chdir = (int (*)(const char*))dlsym(RTLD_NEXT, "chdir");
  if (!system_chdir) {
    errno = ENOSYS;
    return -1;
  }
  const char* root = getenv("INSTALLED_ROOT");
  char moved[4096];
  if (root && strncmp(path, "/usr/", 5) == 0) {
    if (snprintf(moved, sizeof moved, "%s%s", root, path) >= (int)sizeof moved) {
      errno = ENAMETOOLONG;
      return -1;
    }
    path = moved;
  }
  return system_chdir(path);
}
