// The pictures in img/ as the game will load them: all there, decodable by the
// kit, of the sizes the play field is laid out for, transparent where they are
// drawn with their alpha, and light or dark where text is written on them;
// and their copies at density 2 in img/2x, the same pictures at twice the
// pixels each side.
// The test art.pictures_rules runs these on what tools/art draws afresh,
// the folder it drew into given in QUINTAREL_ART_IMG.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "kit/image/image.h"

namespace {

enum class Alpha { kSprite, kOpaque };

// How far, on average per channel of 255, a copy at density 2 reduced by two
// may lie from its picture: edges drawn sharper, and JPEG's own losses (the
// enemy's shot, the worst, lies 3.0 from its own; the next number's copy lies
// 42 from a number, a shot's copy moved by one unit 6.5).
constexpr double kDenseMeanOff = 4;

struct Expected {
  std::string file;
  int width, height;
  Alpha alpha;
};

std::vector<Expected> AllPictures() {
  std::vector<Expected> pictures = {{"spaceship.png", 50, 50, Alpha::kSprite}};
  for (int n = 1; n <= 100; ++n) {
    pictures.push_back({"number" + std::to_string(n) + ".png", 50, 50, Alpha::kSprite});
  }
  pictures.insert(pictures.end(), {
      {"bullet.png", 10, 10, Alpha::kSprite},
      {"bullet2.png", 10, 10, Alpha::kSprite},
      {"item.png", 40, 40, Alpha::kOpaque},
      {"background_of_space.png", 800, 600, Alpha::kOpaque},
      {"image_title_new.jpg", 800, 600, Alpha::kOpaque},
      {"Drovanix.jpg", 800, 600, Alpha::kOpaque},
      {"gameover.png", 800, 600, Alpha::kOpaque},
  });
  return pictures;
}

bool Load(const std::string& file, kit::Image* image) {
  const char* drawn = std::getenv("QUINTAREL_ART_IMG");
  const std::string path = (drawn && *drawn ? std::string(drawn) : std::string(QUINTAREL_SOURCE_DIR) + "/img") + "/" + file;
  std::string reason;
  const bool loaded = kit::LoadImageFile(path.c_str(), image, &reason);
  EXPECT_TRUE(loaded) << path << ": " << reason;
  return loaded;
}

// The picture's copy at the density, as the kit looks it up.
std::string DenseName(const std::string& file, int density) {
  return density == 1 ? file : std::to_string(density) + "x/" + file;
}

uint32_t Pixel(const kit::Image& image, int x, int y) {
  return image.pixels[static_cast<size_t>(y) * image.width + x];
}

int AlphaAt(const kit::Image& image, int x, int y) { return Pixel(image, x, y) >> 24; }

double Luma(uint32_t argb) {
  return 0.299 * ((argb >> 16) & 0xff) + 0.587 * ((argb >> 8) & 0xff) + 0.114 * (argb & 0xff);
}

// Mean luma of the rectangle [x0, x1) x [y0, y1).
double MeanLuma(const kit::Image& image, int x0, int y0, int x1, int y1) {
  double sum = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) sum += Luma(Pixel(image, x, y));
  }
  return sum / ((x1 - x0) * (y1 - y0));
}

// Mean difference of the colour channels between two rows.
double RowDifference(const kit::Image& image, int a, int b) {
  double sum = 0;
  for (int x = 0; x < image.width; ++x) {
    const uint32_t p = Pixel(image, x, a), q = Pixel(image, x, b);
    for (int shift : {16, 8, 0}) {
      sum += std::abs(static_cast<int>((p >> shift) & 0xff) - static_cast<int>((q >> shift) & 0xff));
    }
  }
  return sum / (3.0 * image.width);
}

TEST(Pictures, AllPresentDecodableAndOfTheirSizes) {
  for (const Expected& expected : AllPictures()) {
    SCOPED_TRACE(expected.file);
    kit::Image image;
    if (!Load(expected.file, &image)) continue;
    EXPECT_EQ(image.width, expected.width);
    EXPECT_EQ(image.height, expected.height);
    if (expected.alpha == Alpha::kOpaque) {
      // Drawn opaque: an alpha channel would only hide colours nobody sees.
      EXPECT_TRUE(image.opaque);
      continue;
    }
    EXPECT_FALSE(image.opaque);
    const int right = image.width - 1, bottom = image.height - 1;
    EXPECT_EQ(AlphaAt(image, 0, 0), 0);
    EXPECT_EQ(AlphaAt(image, right, 0), 0);
    EXPECT_EQ(AlphaAt(image, 0, bottom), 0);
    EXPECT_EQ(AlphaAt(image, right, bottom), 0);
  }
}

TEST(Pictures, EveryNumberLooksDifferent) {
  std::vector<kit::Image> numbers(101);
  for (int n = 1; n <= 100; ++n) ASSERT_TRUE(Load("number" + std::to_string(n) + ".png", &numbers[n]));
  for (int a = 1; a <= 100; ++a) {
    for (int b = a + 1; b <= 100; ++b) {
      EXPECT_TRUE(numbers[a].pixels != numbers[b].pixels) << "number" << a << " and number" << b << " are alike";
    }
  }
}

TEST(Pictures, TitleMenuAreaIsLightEnoughForBlackAndGreyRows) {
  kit::Image title;
  ASSERT_TRUE(Load("image_title_new.jpg", &title));
  // The rows stand at x 620 to 800, y 450 to 540, the chosen one black, the
  // others grey (128). A ground of luma 200 or more keeps the grey rows at
  // least 72 levels apart from it (a contrast of about 2.4 to 1) and the black
  // row 200 levels apart; below that the grey rows begin to sink into it.
  EXPECT_GE(MeanLuma(title, 620, 450, 800, 540), 200);
}

TEST(Pictures, TitleMenuPanelStaysInsideTheWindow) {
  kit::Image title;
  ASSERT_TRUE(Load("image_title_new.jpg", &title));
  // The menu's card and its light end before the right edge: the last four
  // columns beside the rows are the space behind, not the pale card.
  EXPECT_LE(MeanLuma(title, 796, 430, 800, 560), 60);
}

TEST(Pictures, EnemyNumeralsAreDarkUnderWhiteText) {
  // The heads-up display's white text runs over enemies near the top; white
  // numerals would join its letters ("YOUR NUMBER:99" over a 1 reads 199).
  // The numerals are dark: in the middle of each enemy, where they stand,
  // hardly a pixel is near white, and the middle is darker than the text by
  // far.
  for (int n = 1; n <= 100; ++n) {
    SCOPED_TRACE("number" + std::to_string(n));
    kit::Image number;
    if (!Load("number" + std::to_string(n) + ".png", &number)) continue;
    int nearWhite = 0, all = 0;
    for (int y = 17; y < 33; ++y) {
      for (int x = 13; x < 37; ++x, ++all) nearWhite += Luma(Pixel(number, x, y)) >= 235;
    }
    EXPECT_LE(nearWhite, all / 20);
    EXPECT_LE(MeanLuma(number, 13, 17, 37, 33), 160);
  }
}

// The 100's three digits stand inside its golden ring, outline and all. The
// digits are drawn over the ring, each one piece around a point well inside
// it, so a digit that reaches past the ring crosses it: every pixel whose
// centre lies on the ring's middle line (18 units from the centre, half a
// unit either way, where the ring's width of 2 covers it whole) stays the
// ring's gold, drawn at 0.95 over the shell (so within 20 a channel). At
// density 2 too, where the digits are drawn anew.
TEST(Pictures, TheHundredsDigitsStayInsideItsGoldenRing) {
  for (const int density : {1, 2}) {
    SCOPED_TRACE("density " + std::to_string(density));
    kit::Image hundred;
    if (!Load(DenseName("number100.png", density), &hundred)) continue;
    constexpr int kGold[] = {0xff, 0xcf, 0x4a};
    const double centre = 25.0 * density, middle = 18.0 * density, half = 0.5 * density;
    int onRing = 0, broken = 0;
    for (int y = 0; y < hundred.height; ++y) {
      for (int x = 0; x < hundred.width; ++x) {
        const double radius = std::hypot(x + 0.5 - centre, y + 0.5 - centre);
        if (radius < middle - half || radius > middle + half) continue;
        ++onRing;
        const uint32_t pixel = Pixel(hundred, x, y);
        int off = 0;
        for (int channel = 0; channel < 3; ++channel)
          off = std::max(off, std::abs(static_cast<int>(pixel >> (16 - 8 * channel) & 0xff) - kGold[channel]));
        if (off > 20 && ++broken <= 5)
          ADD_FAILURE() << "the ring at " << x << "," << y << " is " << std::hex << (pixel & 0xffffff)
                        << ", not gold: a digit reaches it";
      }
    }
    EXPECT_GT(onRing, 100 * density * density);
    EXPECT_EQ(broken, 0);
  }
}

TEST(Pictures, GameOverScoreBandIsDarkEnoughForWhiteText) {
  kit::Image gameOver;
  ASSERT_TRUE(Load("gameover.png", &gameOver));
  // The score line is white, 50 pixels high, from (50, 250), and about 600
  // wide for a long negative score. A ground of luma 60 or less leaves the
  // white glyphs at least 195 levels above it (a contrast of over 8 to 1).
  EXPECT_LE(MeanLuma(gameOver, 50, 250, 650, 300), 60);
}

TEST(Pictures, BackgroundRepeatsWithoutASeam) {
  kit::Image space;
  ASSERT_TRUE(Load("background_of_space.png", &space));
  ASSERT_EQ(space.height, 600);
  // Scrolled with a period of 600, the bottom row comes to lie just above the
  // top row; the step between them must be no larger than between any two
  // neighbouring rows inside the picture.
  double largestInside = 0;
  for (int y = 0; y + 1 < space.height; ++y) {
    largestInside = std::max(largestInside, RowDifference(space, y, y + 1));
  }
  EXPECT_LE(RowDifference(space, space.height - 1, 0), largestInside);
}

// Each copy at density 2 is its picture drawn at twice the pixels: of twice
// its size, opaque or transparent as it is, and, each 2 x 2 block averaged
// (by its alpha, as the eye sees it over the dark field), close to it: a
// copy drawn from another picture, moved or left at its old size is far.
TEST(Pictures, DenseCopiesAreTheirPicturesAtTwiceThePixels) {
  for (const Expected& expected : AllPictures()) {
    SCOPED_TRACE("2x/" + expected.file);
    kit::Image one, two;
    if (!Load(expected.file, &one) || !Load(DenseName(expected.file, 2), &two)) continue;
    ASSERT_EQ(two.width, 2 * one.width);
    ASSERT_EQ(two.height, 2 * one.height);
    EXPECT_EQ(two.opaque, one.opaque);
    double sum = 0, worst = 0;
    for (int y = 0; y < one.height; ++y) {
      for (int x = 0; x < one.width; ++x) {
        const uint32_t p = Pixel(one, x, y);
        for (int shift : {24, 16, 8, 0}) {
          // Premultiplied, so that the colour of what is hardly there counts little.
          const auto value = [shift](uint32_t argb) {
            const double channel = (argb >> shift) & 0xff;
            return shift == 24 ? channel : channel * (argb >> 24) / 255.0;
          };
          double block = 0;
          for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx) block += value(Pixel(two, 2 * x + dx, 2 * y + dy));
          const double off = std::abs(block / 4 - value(p));
          sum += off;
          worst = std::max(worst, off);
        }
      }
    }
    const double mean = sum / (4.0 * one.width * one.height);
    EXPECT_LE(mean, kDenseMeanOff) << "worst " << worst;
  }
}

}  // namespace
