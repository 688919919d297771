// Preloaded into a Wayland client: every registry it listens to leaves out
// wp_viewporter, as a compositor without it would. libwayland's
// wl_registry_add_listener is wl_proxy_add_listener, which this takes over:
// a registry's listener is wrapped in one that drops that global.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdint.h>
#include <string.h>
#include <wayland-client.h>

struct wrapped {
  const struct wl_registry_listener* listener;
  void* data;
};

static void global(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                   uint32_t version) {
  const struct wrapped* w = data;
  if (strcmp(interface, "wp_viewporter") == 0) return;
  w->listener->global(w->data, registry, name, interface, version);
}

static void global_remove(void* data, struct wl_registry* registry, uint32_t name) {
  const struct wrapped* w = data;
  w->listener->global_remove(w->data, registry, name);
}

static const struct wl_registry_listener filtered = {global, global_remove};

int wl_proxy_add_listener(struct wl_proxy* proxy, void (**implementation)(void), void* data) {
  static int (*real)(struct wl_proxy*, void (**)(void), void*);
  if (!real) real = (int (*)(struct wl_proxy*, void (**)(void), void*))dlsym(RTLD_NEXT, "wl_proxy_add_listener");
  if (strcmp(wl_proxy_get_class(proxy), "wl_registry") != 0) return real(proxy, implementation, data);
  // One per registry, for the process's life: a client makes a few.
  static struct wrapped wrappers[16];
  static int used;
  if (used == 16) return -1;
  struct wrapped* w = &wrappers[used++];
  w->listener = (const struct wl_registry_listener*)implementation;
  w->data = data;
  return real(proxy, (void (**)(void))&filtered, w);
}
