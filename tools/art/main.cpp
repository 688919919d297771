// quintarel-art OUTDIR: draws the game's 108 pictures into OUTDIR, and the
// game's pictures again at density 2 (twice the pixels each side, the same
// drawing) into OUTDIR/2x, for screens of two pixels to a unit. The same
// program on the same fonts and libraries writes the same bytes every time.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "canvas.h"
#include "fonts.h"
#include "icon.h"
#include "screens.h"
#include "sprites.h"

namespace {

enum class Format { kPngAlpha, kPngOpaque, kJpeg };

struct Picture {
  std::string file;
  int width, height;
  Format format;
  std::function<void(cairo_t*)> paint;
  bool dense = true;                             // drawn at the denser densities too
};

// The densities drawn besides 1, each into its folder <s>x beside the pictures.
constexpr int kDenseDensities[] = {2};

std::vector<Picture> Catalogue(const art::Fonts& fonts) {
  using namespace art;
  std::vector<Picture> pictures;
  pictures.push_back({"spaceship.png", kShipSize, kShipSize, Format::kPngAlpha, PaintShip});
  for (int n = 1; n <= 100; ++n) {
    pictures.push_back({"number" + std::to_string(n) + ".png", kEnemySize, kEnemySize,
                        Format::kPngAlpha, [&fonts, n](cairo_t* cr) { PaintEnemy(cr, fonts, n); }});
  }
  pictures.push_back({"bullet.png", kShotSize, kShotSize, Format::kPngAlpha, PaintPlayerShot});
  pictures.push_back({"bullet2.png", kShotSize, kShotSize, Format::kPngAlpha, PaintEnemyShot});
  pictures.push_back({"item.png", kItemSize, kItemSize, Format::kPngOpaque,
                      [&fonts](cairo_t* cr) { PaintItem(cr, fonts); }});
  pictures.push_back({"background_of_space.png", kScreenWidth, kScreenHeight, Format::kPngOpaque,
                      PaintPlayBackground});
  pictures.push_back({"image_title_new.jpg", kScreenWidth, kScreenHeight, Format::kJpeg,
                      [&fonts](cairo_t* cr) { PaintTitle(cr, fonts); }});
  pictures.push_back({"Drovanix.jpg", kScreenWidth, kScreenHeight, Format::kJpeg,
                      [&fonts](cairo_t* cr) { PaintHowToPlay(cr, fonts); }});
  pictures.push_back({"gameover.png", kScreenWidth, kScreenHeight, Format::kPngOpaque,
                      [&fonts](cairo_t* cr) { PaintGameOver(cr, fonts); }});
  // Not one of the game's pictures: the icon of its desktop entry, which the
  // desktop scales from its 256 pixels.
  pictures.push_back({"icon.png", kIconSize, kIconSize, Format::kPngAlpha, PaintIcon, false});
  return pictures;
}

// The picture at the density: the same drawing on a canvas of density times
// its pixels each side.
bool Make(const Picture& picture, int density, const std::filesystem::path& dir, std::string* error) {
  art::Canvas canvas(picture.width * density, picture.height * density);
  cairo_scale(canvas.cr(), density, density);
  picture.paint(canvas.cr());
  if (cairo_status(canvas.cr()) != CAIRO_STATUS_SUCCESS) {
    *error = picture.file + ": " + cairo_status_to_string(cairo_status(canvas.cr()));
    return false;
  }
  const std::string path = (dir / picture.file).string();
  switch (picture.format) {
    case Format::kPngAlpha: return canvas.WritePng(path, true, error);
    case Format::kPngOpaque: return canvas.WritePng(path, false, error);
    case Format::kJpeg: return canvas.WriteJpeg(path, error);
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: quintarel-art OUTDIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  for (int density : kDenseDensities) {
    const std::filesystem::path folder = dir / (std::to_string(density) + "x");
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    if (code) {
      std::fprintf(stderr, "quintarel-art: cannot create %s: %s\n", folder.c_str(), code.message().c_str());
      return 1;
    }
  }
  std::string error;
  std::unique_ptr<art::Fonts> fonts = art::Fonts::Open(&error);
  if (!fonts) {
    std::fprintf(stderr, "quintarel-art: %s\n", error.c_str());
    return 1;
  }
  for (const Picture& picture : Catalogue(*fonts)) {
    bool made = Make(picture, 1, dir, &error);
    for (int density : kDenseDensities)
      if (made && picture.dense) made = Make(picture, density, dir / (std::to_string(density) + "x"), &error);
    if (!made) {
      std::fprintf(stderr, "quintarel-art: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
