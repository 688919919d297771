// What every shim does alike: finds the function it wraps, and writes its
// log lines to SHIM_LOG (appended, unbuffered, so that a line is there as
// soon as it happens). Each shim defines SHIM_NAME before including this.
#pragma once

#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

// The wrapped function, or an end with a line naming it: a shim that wraps
// nothing would make its test pass for the wrong reason.
static void* Real(const char* name) {
  void* function = dlsym(RTLD_NEXT, name);
  if (!function) {
    fprintf(stderr, SHIM_NAME ": no %s to wrap\n", name);
    abort();
  }
  return function;
}

static void Log(const char* line) {
  static int fd = -2;
  if (fd == -2) {
    const char* path = getenv("SHIM_LOG");
    fd = path && *path ? open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644) : -1;
  }
  if (fd >= 0) (void)!write(fd, line, strlen(line));
}
