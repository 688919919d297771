// The peer: the busy field drawn through SDL's own software renderer onto an
// 800 x 600 surface, with the same pictures as textures and the heads-up
// texts made into textures beforehand.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "cases.h"
#include "kit/frame/surface.h"
#include "kit/image/image.h"
#include "kit/kit_parts.h"
#include "kit/kit.h"
#include "kit/text/text.h"
#include "play/field.h"
#include "app/assets/colors.h"
#include "app/assets/images.h"
#include "world.h"

namespace bench {
namespace {

// Times the busy field drawn through SDL's software renderer into a surface in memory. Start turns
// the kit's stored images and three texts into textures once; Draw then reads the game's field
// state on each call and copies those textures to their places. The kit, the font and the field
// must be set up before Start, as SoftwareBusyField does, because the images, the glyphs and the
// values in the texts are taken at that moment.
struct SdlDelete {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
template <typename T>
using SdlPtr = std::unique_ptr<T, SdlDelete>;

// The rows must be packed without padding, since the pitch is given as width * 4 bytes (3200 for
// 800 pixels). The caller owns the result, which is null on failure.
SDL_Texture* MakeTexture(SDL_Renderer* renderer, const uint32_t* pixels, int width, int height) {
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
  if (texture) SDL_UpdateTexture(texture, nullptr, pixels, width * 4);
  return texture;
}

// A text drawn white on black by the kit, its brightness taken for alpha.
SDL_Texture* MakeTextTexture(SDL_Renderer* renderer, const char* text) {
  kit::Surface canvas;
  canvas.Resize(800, 60);
  kit::TheTextRenderer().Draw(canvas, 0, 0, text, colorWhite);
  // The rightmost lit pixel of any row sets the width: x = 149 gives 150. Starting at 1 keeps a
  // blank text from asking for a texture of no width, which SDL refuses.
  int width = 1;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x)
      if (canvas.row(y)[x] & 0xFF) width = std::max(width, x + 1);
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * canvas.height());
  // Each pixel becomes white with its low byte as alpha, so 0xFF808080 turns into 0x80FFFFFF and
  // soft glyph edges blend over the field.
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < width; ++x) pixels[y * width + x] = (canvas.row(y)[x] & 0xFF) << 24 | 0x00FFFFFFu;
  SDL_Texture* texture = MakeTexture(renderer, pixels.data(), width, canvas.height());
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

struct HudText {
  SdlPtr<SDL_Texture> texture;
  int x, y;
};

class SoftwareField {
 public:
  bool Start() {
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface_) return false;
    renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!renderer_) return false;
    const auto& store = kit::TheImageStore();
    // Textures are added in handle order and a failed one keeps its place as null, so Copy can use
    // the handle as the index.
    for (size_t handle = 0; handle < store.count(); ++handle) {
      const kit::Image* image = store.Find(static_cast<int>(handle));
      textures_.emplace_back(MakeTexture(renderer_.get(), image->pixels.data(), image->width, image->height));
    }
    char text[64];
    std::snprintf(text, sizeof text, "スコア:%d", player.score);
    hud_.push_back({SdlPtr<SDL_Texture>(MakeTextTexture(renderer_.get(), text)), 600, 50});
    std::snprintf(text, sizeof text, "HP:%d", player.hp);
    hud_.push_back({SdlPtr<SDL_Texture>(MakeTextTexture(renderer_.get(), text)), 50, 500});
    std::snprintf(text, sizeof text, "YOUR NUMBER:%d", player.number);
    hud_.push_back({SdlPtr<SDL_Texture>(MakeTextTexture(renderer_.get(), text)), 0, 0});
    return true;
  }

  // In DrawPlayField's order, with its flags.
  void Draw() {
    SDL_Renderer* r = renderer_.get();
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    Copy(background.x, background.y, Images.spaceBackground, false);
    // The second copy sits directly above the first: with y at 100 and a height of 600 it starts
    // at -500.
    Copy(background.x, background.y - background.height, Images.spaceBackground, false);
    Copy(player.x, player.y, Images.ship, true);
    for (const Entity& shot : playerShots)
      if (shot.alive) Copy(shot.x, shot.y, Images.playerShot, true);
    for (int e = 0; e < kEnemyCount; ++e) {
      // An enemy without hp is left out, but its live shots are still drawn.
      if (enemies[e].hp) Copy(enemies[e].x, enemies[e].y, Images.numbers[enemies[e].numberIndex + 1], true);
      for (const Entity& shot : enemyShots[e])
        if (shot.alive) Copy(shot.x, shot.y, Images.enemyShot, true);
    }
    for (const Item& item : items)
      if (item.alive) Copy(item.x, item.y, Images.item, false);
    for (const HudText& text : hud_) {
      int w = 0, h = 0;
      SDL_QueryTexture(text.texture.get(), nullptr, nullptr, &w, &h);
      const SDL_Rect to = {text.x, text.y, w, h};
      SDL_RenderCopy(r, text.texture.get(), nullptr, &to);
    }
    SDL_RenderFlush(r);              // the software renderer draws its queue here
  }

 private:
  void Copy(double x, double y, int handle, bool blend) {
    // A negative handle is caught before the cast, which would make it a huge index.
    if (handle < 0 || static_cast<size_t>(handle) >= textures_.size()) return;
    SDL_Texture* texture = textures_[static_cast<size_t>(handle)].get();
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    const SDL_Rect to = {static_cast<int>(x), static_cast<int>(y), w, h};
    SDL_RenderCopy(renderer_.get(), texture, nullptr, &to);
  }

  // Members are destroyed in reverse order, so the textures go before the renderer that made them,
  // and the renderer before the surface it draws on.
  SdlPtr<SDL_Surface> surface_;
  SdlPtr<SDL_Renderer> renderer_;
  std::vector<SdlPtr<SDL_Texture>> textures_;
  std::vector<HudText> hud_;
};

void SoftwareBusyField(benchmark::State& state) {
  StartKit();
  UseStartingFont();
  ShowBusyField();
  SoftwareField field;
  if (!field.Start()) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  // One draw ahead of the loop keeps first-use work out of the times.
  field.Draw();
  for (auto _ : state) field.Draw();
}

}  // namespace

void RegisterPeer() { benchmark::RegisterBenchmark("peer/sdl-software-busy-field", SoftwareBusyField); }

}  // namespace bench
