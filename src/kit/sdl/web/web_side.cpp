#include "kit/sdl/web/web_side.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kit/sdl/plain/plain_side.h"
#include "kit/sdl/web/key_labels.h"

namespace kit::sdl {
namespace {

EM_JS(int, open_screen, (int width, int height), {
  const canvas = Module.page && Module.page.screen;
  if (!canvas) return 0;
  canvas.width = width;
  canvas.height = height;
  Module.webScreen = {context: canvas.getContext("2d", {alpha: false}), image: null};
  return 1;
});

// The canvas' picture is a view of the frame in the program's memory (made
// again when the memory grows, which moves it): putImageData is the one
// copy out.
EM_JS(void, show_on_screen, (const uint8_t* rgba, int width, int height), {
  const screen = Module.webScreen;
  if (!screen.image || screen.image.data.buffer !== HEAPU8.buffer || screen.at !== rgba) {
    screen.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height);
    screen.at = rgba;
  }
  screen.context.putImageData(screen.image, 0, 0);
});

EM_JS(void, close_screen, (void), { Module.webScreen = null; });

EM_JS(void, tell_page_keys, (const char* keys), {
  if (Module.page && Module.page.keys) Module.page.keys(JSON.parse(UTF8ToString(keys)));
});

EM_JS(void, tell_page_ended, (void), {
  if (Module.page) Module.page.ended();
});

// The frames on the page's own canvas (Module.page.screen), not SDL's: SDL's
// window surface there takes the bytes as red, green, blue and SDL empties
// its canvas when the window goes, while the page keeps the last frame. The
// frame is drawn straight into memory of the output's own, in the canvas'
// own byte order (this build's pixels are red, green, blue and alpha in
// memory, kit/frame/pixel.h) and always opaque, which the canvas' picture
// is a view of: it goes on the canvas in one copy. The canvas keeps the
// frame's size; the page scales it (CSS), with black bars in full screen.
class CanvasOutput final : public WindowOutput {
 public:
  static std::unique_ptr<WindowOutput> Open(int width, int height) {
    if (!open_screen(width, height)) return nullptr;
    return std::unique_ptr<WindowOutput>(new CanvasOutput(width, height));
  }
  ~CanvasOutput() override { close_screen(); }

  uint32_t* Memory() override { return memory_.get(); }
  void WindowResized(int, int) override {}   // the page scales the canvas
  bool Show(const uint32_t* pixels) override {
    show_on_screen(reinterpret_cast<const uint8_t*>(pixels), width_, height_);
    return true;
  }
  bool ConnectionLost() const override { return false; }
  int64_t FramesLeftOut() const override { return 0; }
  const char* MechanismName() const override { return "page canvas"; }

 private:
  CanvasOutput(int width, int height) : width_(width), height_(height), memory_(OpaqueBlack(width, height)) {}
  static std::unique_ptr<uint32_t[]> OpaqueBlack(int width, int height) {
    const size_t count = static_cast<size_t>(width) * height;
    std::unique_ptr<uint32_t[]> pixels(new uint32_t[count]);
    std::fill(pixels.get(), pixels.get() + count, 0xFF000000u);   // in either order of the channels
    return pixels;
  }
  int width_, height_;
  std::unique_ptr<uint32_t[]> memory_;   // the frame, drawn here; the canvas' picture
};

LetterPlaces places;

// Registered before SDL's own handler (which comes with the window), so
// that the change is in SDL's queue before the key's own event.
EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* event, void*) {
  if (places.Learn(event->key, event->code)) {
    SDL_Event changed{};
    changed.type = SDL_KEYMAPCHANGED;
    SDL_PushEvent(&changed);
  }
  return EM_FALSE;   // SDL's handler and the page's decide the rest
}

class WebWindowSystem final : public PlainWindowSystem {
 public:
  WebWindowSystem() {
    static bool listening = false;   // one handler for the page's life: removing it would remove SDL's
    if (!listening) emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnKeyDown);
    listening = true;
  }
  // The page hears of the game's keys by their DOM codes, of the letters by
  // their labels, and of the keys that switch full screen with Alt.
  void TakeGameKeys(const GameKeyPlaces& keys) override {
    auto codes = [](const std::vector<SDL_Scancode>& places) {
      std::string list;
      for (SDL_Scancode place : places) {
        std::string code = CodeOfPlace(place);
        if (code.empty()) continue;
        list += (list.empty() ? "\"" : ",\"") + code + "\"";
        // Kept: the keypad's Enter goes with Return, as a player expects of the page.
        if (place == SDL_SCANCODE_RETURN) list += ",\"NumpadEnter\"";
      }
      return "[" + list + "]";
    };
    std::string labels;
    for (SDL_Scancode place : keys.byLabel)
      if (place >= SDL_SCANCODE_A && place <= SDL_SCANCODE_Z)
        labels += std::string(labels.empty() ? "\"" : ",\"") + char('z' - (SDL_SCANCODE_Z - place)) + "\"";
    std::vector<SDL_Scancode> placed = keys.played;
    placed.insert(placed.end(), keys.fullScreenWithAlt.begin(), keys.fullScreenWithAlt.end());   // played without Alt
    const std::string json = "{\"placed\":" + codes(placed) + ",\"labels\":[" + labels +
                             "],\"fullScreenWithAlt\":" + codes(keys.fullScreenWithAlt) + "}";
    tell_page_keys(json.c_str());
  }
  // The page keeps the last frame and says that the game has ended.
  void GameEnded() override { tell_page_ended(); }
  bool ShowsProgramIcon() const override { return true; }   // the page's favicon is the game's icon
  std::unique_ptr<WindowOutput> OpenOutput(SDL_Window*, int width, int height) override {
    return CanvasOutput::Open(width, height);
  }
  bool PlacesOfLetters(SDL_Scancode* z, SDL_Scancode* x) override {
    *z = places.z;
    *x = places.x;
    return true;
  }
};

}  // namespace

std::unique_ptr<WindowSystem> MakeWebWindowSystem() { return std::make_unique<WebWindowSystem>(); }

}  // namespace kit::sdl
