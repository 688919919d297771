// The browser build's probe: links the libraries that dists/common/build-libraries.sh
// builds (SDL2, libpng, TurboJPEG, FreeType, zlib), opens an 800 x 600
// canvas, fills it with one colour each pass and shows it through SDL's
// window surface, one pass per animation frame from emscripten's main loop.
// The page reads what happened from window.quintarel: passes (one per frame
// shown), ended (Escape), the libraries' versions, the surface's pixel
// format, every key, window and game controller event SDL delivered and
// the keys' labels.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>
#include <turbojpeg.h>
#include <zlib.h>

#include <stdio.h>

static SDL_Window* window;
static Uint8 red = 0x12, green = 0x34, blue = 0x56;  // the colour; R, G, B keys add to one
static unsigned passes;

EM_JS(void, publish_start, (const char* libraries, const char* format), {
  window.quintarel = {passes: 0, ended: false, libraries: UTF8ToString(libraries),
                      format: UTF8ToString(format), events: []};
});
EM_JS(void, publish_pass, (unsigned passes), { window.quintarel.passes = passes; });
EM_JS(void, publish_event, (const char* kind, int a, int b), {
  window.quintarel.events.push({kind: UTF8ToString(kind), a: a, b: b});
});
EM_JS(void, publish_end, (void), { window.quintarel.ended = true; });
EM_JS(void, publish_failure, (const char* line), {
  window.quintarel = {passes: 0, ended: true, failure: UTF8ToString(line)};
});

// The key's label (the DOM event's key), which SDL does not pass on: its
// scancode comes from the event's code (the place), its keycode from the
// legacy keyCode. Registered beside SDL's own handler, which still runs.
static EM_BOOL on_key_label(int type, const EmscriptenKeyboardEvent* key, void* data) {
  (void)type, (void)data;
  publish_event(key->key, key->keyCode, 0);
  return EM_FALSE;
}

static void pass(void) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
      publish_event(event.type == SDL_KEYDOWN ? "keydown" : "keyup", event.key.keysym.scancode,
                    event.key.keysym.sym);
      if (event.type == SDL_KEYDOWN) {
        switch (event.key.keysym.scancode) {
          case SDL_SCANCODE_R: red += 0x10; break;
          case SDL_SCANCODE_G: green += 0x10; break;
          case SDL_SCANCODE_B: blue += 0x10; break;
          default: break;
        }
      }
      if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_ESCAPE) {
        emscripten_cancel_main_loop();
        publish_end();
        return;
      }
    } else if (event.type == SDL_WINDOWEVENT) {
      publish_event("window", event.window.event, 0);
    } else if (event.type == SDL_CONTROLLERDEVICEADDED) {
      publish_event("controller-added", event.cdevice.which, SDL_GameControllerOpen(event.cdevice.which) != NULL);
    } else if (event.type == SDL_CONTROLLERBUTTONDOWN) {
      publish_event("button", event.cbutton.button, 0);
    }
  }
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  SDL_FillRect(surface, NULL, SDL_MapRGB(surface->format, red, green, blue));
  SDL_UpdateWindowSurface(window);
  publish_pass(++passes);
}

int main(void) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_TIMER) != 0 ||
      !(window = SDL_CreateWindow("probe", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 800, 600, 0)) ||
      !SDL_GetWindowSurface(window)) {
    publish_failure(SDL_GetError());
    return 1;
  }
  FT_Library freetype;
  FT_Int major = 0, minor = 0, patch = 0;
  if (FT_Init_FreeType(&freetype) == 0) {
    FT_Library_Version(freetype, &major, &minor, &patch);
    FT_Done_FreeType(freetype);
  }
  tjhandle jpeg = tjInitDecompress();
  SDL_version sdl;
  SDL_GetVersion(&sdl);
  char libraries[160];
  snprintf(libraries, sizeof libraries, "SDL %d.%d.%d, libpng %s, zlib %s, FreeType %d.%d.%d, TurboJPEG %s", sdl.major,
           sdl.minor, sdl.patch, png_get_libpng_ver(NULL), zlibVersion(), major, minor, patch, jpeg ? "yes" : "no");
  if (jpeg) tjDestroy(jpeg);
  publish_start(libraries, SDL_GetPixelFormatName(SDL_GetWindowSurface(window)->format->format));
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, NULL, 0, on_key_label);
  emscripten_set_main_loop(pass, 0, 1);
  return 0;
}
