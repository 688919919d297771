// Hostile files in img/: each kind of damaged, lying or odd file is put under
// every one of the game's 108 picture names. The kit must load each picture
// exactly as its intact file would show, or not at all (one line on stderr
// naming it), and the whole game must play every screen on them to a normal
// end in less than 100 MiB. Each kind is also put under every name in img/2x,
// the copies for a frame of density 2, beside intact pictures: each copy is
// refused in one line naming it and its picture enlarged, and the game plays
// on at density 2.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "kit/headless/headless.h"
#include "kit/image/image.h"
#include "kit/kit_parts.h"
#include "kit/kit.h"
#include "picture_makers.h"
#include "app/assets/images.h"
#include "unit/runner.h"

namespace {

namespace fs = std::filesystem;
using pictures::Bytes;

constexpr long kMemoryLimitKiB = 100 * 1024;

//------------------------------------------------------------------------------
// The game's pictures: names and handles in the same order.
//------------------------------------------------------------------------------
std::vector<std::string> PictureNames() {
  std::vector<std::string> names = {"spaceship.png"};
  for (int n = 1; n <= 100; ++n) names.push_back("number" + std::to_string(n) + ".png");
  names.insert(names.end(), {"bullet.png", "bullet2.png", "item.png", "gameover.png", "image_title_new.jpg",
                             "Drovanix.jpg", "background_of_space.png"});
  return names;
}

std::vector<int> PictureHandles() {
  std::vector<int> handles = {Images.ship};
  handles.insert(handles.end(), Images.numbers + 1, Images.numbers + 101);
  handles.insert(handles.end(), {Images.playerShot, Images.enemyShot, Images.item, Images.gameOverScreen,
                                 Images.titleScreen, Images.howToPlayScreen, Images.spaceBackground});
  return handles;
}

//------------------------------------------------------------------------------
// The cases
//------------------------------------------------------------------------------
enum class Entry { kFile, kDirectory, kBrokenLink };
enum class Shows {
  kNever,                      // refused under every name
  kAlways,                     // shown under every name, as the intact file
  kExactlyOrNever,             // a damage the decoder may or may not notice
};

struct HostileCase {
  std::string name;
  Entry entry = Entry::kFile;
  Bytes bytes;                 // the file's contents
  Shows shows = Shows::kNever;
  Bytes intact;                // when it shows, it shows as these bytes decode
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

// Pixels with every alpha but 0, so that every colour counts.
std::vector<uint32_t> Pattern(int width, int height) {
  std::vector<uint32_t> argb;
  for (int i = 0; i < width * height; ++i)
    argb.push_back(static_cast<uint32_t>(1 + i * 37 % 255) << 24 | static_cast<uint32_t>(i * 2654435761u) >> 8);
  return argb;
}

Bytes SoundPng() { return pictures::EncodeArgbPng(24, 16, Pattern(24, 16)); }

Bytes SoundJpeg() {
  Bytes rgb;
  for (uint32_t p : Pattern(24, 16))
    for (int shift : {16, 8, 0}) rgb.push_back(static_cast<uint8_t>(p >> shift));
  return pictures::EncodeJpeg(rgb, 24, 16, TJPF_RGB, TJSAMP_420, 90);
}

Bytes Prefix(const Bytes& bytes, size_t size) { return Bytes(bytes.begin(), bytes.begin() + size); }

Bytes Flipped(Bytes bytes, size_t at) {
  bytes[at] ^= 0x40;
  return bytes;
}

// Where the last byte of the first chunk of a type is: a byte of its CRC.
size_t CrcByte(const Bytes& png, const char* type) {
  const size_t at = pictures::FindChunk(png, type);
  return at + 11 + pictures::BigEndian32(png.data() + at);
}

HostileCase Refused(const char* name, Bytes bytes, Entry entry = Entry::kFile) {
  return {name, entry, std::move(bytes), Shows::kNever, {}};
}
HostileCase Shown(const char* name, Bytes bytes, Bytes intact) {
  return {name, Entry::kFile, std::move(bytes), Shows::kAlways, std::move(intact)};
}
HostileCase ExactOrRefused(const char* name, Bytes bytes, Bytes intact) {
  return {name, Entry::kFile, std::move(bytes), Shows::kExactlyOrNever, std::move(intact)};
}

std::vector<HostileCase> HostileCases() {
  const Bytes png = SoundPng();
  const Bytes jpeg = SoundJpeg();
  const size_t data = pictures::FindChunk(png, "IDAT");
  const size_t end = pictures::FindChunk(png, "IEND");
  const size_t scan = pictures::FindJpegMarker(jpeg, 0xDA);

  std::mt19937 random(20240617);
  Bytes noise(3000);
  for (auto& b : noise) b = static_cast<uint8_t>(random());
  Bytes trailing = png;
  for (int i = 0; i < 500; ++i) trailing.push_back(static_cast<uint8_t>(random()));

  const Bytes onePng = pictures::EncodeArgbPng(1, 1, {0x80C0FFEEu});
  const Bytes oneJpeg = pictures::EncodeJpeg({200, 100, 50}, 1, 1, TJPF_RGB, TJSAMP_444);
  const Bytes wide = pictures::EncodePng(4096, 2, PNG_FORMAT_GRAY, Bytes(4096 * 2, 77).data());
  const Bytes tooWide = pictures::EncodePng(4097, 2, PNG_FORMAT_GRAY, Bytes(4097 * 2, 77).data());

  return {
      Refused("EmptyFile", {}),
      Refused("Directory", {}, Entry::kDirectory),
      Refused("BrokenSymbolicLink", {}, Entry::kBrokenLink),
      Refused("RandomBytes", noise),
      Refused("PngCutAfterSignature", Prefix(png, 8)),
      Refused("PngCutAfterHeader", Prefix(png, 33)),
      Refused("PngCutInData", Prefix(png, (data + end) / 2)),
      ExactOrRefused("PngWithoutEnd", Prefix(png, end), png),
      Refused("JpegCutAfterStart", Prefix(jpeg, 2)),
      Refused("JpegCutInTables", Prefix(jpeg, 40)),
      Refused("JpegCutInScan", Prefix(jpeg, (scan + jpeg.size()) / 2)),
      ExactOrRefused("JpegWithoutEnd", Prefix(jpeg, jpeg.size() - 2), jpeg),
      ExactOrRefused("PngBadHeaderCrc", Flipped(png, CrcByte(png, "IHDR")), png),
      ExactOrRefused("PngBadDataCrc", Flipped(png, CrcByte(png, "IDAT")), png),
      ExactOrRefused("PngBadEndCrc", Flipped(png, CrcByte(png, "IEND")), png),
      Refused("PngClaiming100000Square", pictures::PngClaiming(100000, 100000)),
      Refused("JpegClaiming60000Square", pictures::JpegClaiming(60000, 60000)),
      Shown("Png1x1", onePng, onePng),
      Shown("Jpeg1x1", oneJpeg, oneJpeg),
      Shown("Png4096Wide", wide, wide),
      Refused("Png4097Wide", tooWide),
      // Under every name: JPEGs named .png and PNGs named .jpg.
      Shown("JpegUnderEveryName", jpeg, jpeg),
      Shown("PngUnderEveryName", png, png),
      Shown("PngWithTrailingGarbage", trailing, png),
  };
}

//------------------------------------------------------------------------------
// A temporary folder with img/ full of one case's entry
//------------------------------------------------------------------------------
class GameFolder {
 public:
  // As copies: the case in img/2x, intact pictures in img.
  explicit GameFolder(const HostileCase& c, bool asCopies = false) {
    std::string pattern = testing::TempDir() + "quintarel-hostile-XXXXXX";
    if (!mkdtemp(pattern.data())) {
      ADD_FAILURE() << "cannot make a temporary folder";
      return;
    }
    dir_ = pattern;
    fs::create_directory(dir_ / "img");
    const HostileCase intact = Shown("Intact", SoundPng(), SoundPng());
    if (asCopies) fs::create_directory(dir_ / "img" / "2x");
    for (const std::string& name : PictureNames()) {
      Put(dir_ / "img" / name, asCopies ? intact : c);
      if (asCopies) Put(dir_ / "img" / "2x" / name, c);
    }
  }
  ~GameFolder() {
    std::error_code ignored;
    if (!dir_.empty()) fs::remove_all(dir_, ignored);
  }
  GameFolder(const GameFolder&) = delete;
  GameFolder& operator=(const GameFolder&) = delete;

  const fs::path& path() const { return dir_; }

 private:
  static void Put(const fs::path& path, const HostileCase& c) {
    switch (c.entry) {
      case Entry::kDirectory: fs::create_directory(path); break;
      case Entry::kBrokenLink: fs::create_symlink("nowhere.png", path); break;
      case Entry::kFile:
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(c.bytes.data()), c.bytes.size());
        break;
    }
  }

  fs::path dir_;
};

class WorkingDirectory {
 public:
  explicit WorkingDirectory(const fs::path& dir) : saved_(fs::current_path()) { fs::current_path(dir); }
  ~WorkingDirectory() { fs::current_path(saved_); }
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

 private:
  fs::path saved_;
};

//------------------------------------------------------------------------------
// In this process: the game's LoadImages on the headless kit
//------------------------------------------------------------------------------
struct Loaded {
  int shown = 0;
  int absent = 0;
  std::string errors;          // what the kit wrote on stderr
};

Loaded LoadGamePictures(const GameFolder& folder, const HostileCase& c) {
  kit::Image expected;
  std::string reason;
  if (c.shows != Shows::kNever) {
    EXPECT_TRUE(kit::DecodeImage(c.intact.data(), c.intact.size(), &expected, &reason)) << reason;
  }

  Loaded loaded;
  testing::internal::CaptureStderr();
  {
    WorkingDirectory inside(folder.path());
    LoadImages();
  }
  loaded.errors = testing::internal::GetCapturedStderr();
  const std::vector<std::string> names = PictureNames();
  const std::vector<int> handles = PictureHandles();
  for (size_t i = 0; i < names.size(); ++i) {
    const kit::Image* image = kit::TheImageStore().Find(handles[i]);
    if (!image) {
      EXPECT_EQ(handles[i], -1) << names[i];
      ++loaded.absent;
      continue;
    }
    ++loaded.shown;
    EXPECT_TRUE(image->width == expected.width && image->height == expected.height &&
                image->pixels == expected.pixels)
        << names[i] << " shows " << image->width << " x " << image->height << " pixels, not its intact picture";
  }
  DxLib_End();                 // releases the pictures
  return loaded;
}

//------------------------------------------------------------------------------
// The whole game: quintarel-headless in the folder
//------------------------------------------------------------------------------
// The title, the how-to page and back, a game with a pause, then the ship at
// the top sweeping into the enemies until they end the game; Return, tapped
// every ten passes, leaves the game-over screen and starts the next game.
std::string TourScript(int* passes) {
  std::string script =
      "5\n1 DOWN\n5\n1 RETURN\n20\n1 RETURN\n5\n1 UP\n5\n1 RETURN\n"
      "40 Z LEFT\n1 X\n5\n1 DOWN\n5\n1 UP\n1 RETURN\n110 UP\n";
  *passes = 209;
  for (int sweep = 0; sweep < 16; ++sweep) {
    const char* way = sweep % 2 ? "LEFT" : "RIGHT";
    for (int tap = 0; tap < 15; ++tap) script += std::string("1 ") + way + " RETURN\n9 " + way + "\n";
    *passes += 150;
  }
  return script;
}

// The kit's lines about pictures it refused, and anything else it wrote.
void CountErrorLines(const std::string& err, int* refusals, std::string* others) {
  std::istringstream lines(err);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("kit: cannot load image \"img/", 0) == 0)
      ++*refusals;
    else
      *others += line + "\n";
  }
}

//------------------------------------------------------------------------------
// The test
//------------------------------------------------------------------------------
class HostilePictures : public testing::TestWithParam<HostileCase> {};

TEST_P(HostilePictures, ShownAsIntactOrNotAtAllAndTheGamePlaysOn) {
  const HostileCase& c = GetParam();
  GameFolder folder(c);
  ASSERT_FALSE(folder.path().empty());

  const Loaded loaded = LoadGamePictures(folder, c);
  EXPECT_EQ(loaded.shown + loaded.absent, 108);
  if (c.shows == Shows::kNever) {
    EXPECT_EQ(loaded.shown, 0);
  }
  if (c.shows == Shows::kAlways) {
    EXPECT_EQ(loaded.absent, 0);
  }
  int refusals = 0;
  std::string others;
  CountErrorLines(loaded.errors, &refusals, &others);
  EXPECT_EQ(refusals, loaded.absent) << "one line for each picture refused";
  EXPECT_EQ(others, "");

  int passes = 0;
  const std::string script = TourScript(&passes);
  const runner_test::RunResult run = runner_test::RunHeadlessIn(folder.path(), script);
  ASSERT_TRUE(run.exited) << "the runner was killed by signal " << run.status << "\n" << run.err;
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "{\"passes\":" + std::to_string(passes) + ",\"ended\":\"script\"}\n");
  for (const char* scene : {"Title", "HowToPlay", "Playing", "Paused", "GameOver"})
    EXPECT_TRUE(std::any_of(run.states.begin(), run.states.end(),
                            [&](const runner_test::Json& state) { return state.at("scene") == scene; }))
        << scene << " never shown";
  refusals = 0;
  others.clear();
  CountErrorLines(run.err, &refusals, &others);
  EXPECT_EQ(refusals, loaded.absent) << "the game refuses what the kit refused here";
  EXPECT_EQ(others, "");
  EXPECT_LT(run.peakKiB, kMemoryLimitKiB) << "peak memory " << run.peakKiB / 1024 << " MiB";
  RecordProperty("shown", loaded.shown);
  RecordProperty("peak_kib", static_cast<int>(run.peakKiB));
}

INSTANTIATE_TEST_SUITE_P(EveryKind, HostilePictures, testing::ValuesIn(HostileCases()),
                         [](const testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

// As the copies at density 2 of intact pictures of 24 x 16: none is of
// 48 x 32, so each is refused (a broken link is no copy at all, and says
// nothing) and the picture drawn enlarged.
class HostileCopies : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileCopies, RefusedInOneLineEachAndThePictureEnlarged) {
  const HostileCase& c = GetParam();
  GameFolder folder(c, true);
  ASSERT_FALSE(folder.path().empty());
  kit::Image intact;
  std::string reason;
  const Bytes png = SoundPng();
  ASSERT_TRUE(kit::DecodeImage(png.data(), png.size(), &intact, &reason)) << reason;
  const kit::Image enlarged = kit::Enlarge(intact, 2);

  kit::headless::Reset();
  kit::headless::SetDensity(2);
  SetGraphMode(800, 600, 32, 60);
  ASSERT_EQ(DxLib_Init(), 0);
  testing::internal::CaptureStderr();
  {
    WorkingDirectory inside(folder.path());
    LoadImages();
    ClearDrawScreen();         // the first drawing: the copies are made before it
  }
  const std::string errors = testing::internal::GetCapturedStderr();
  for (const int handle : PictureHandles()) {
    const kit::Image* image = kit::TheImageStore().AtDensity(handle, 2);
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->width == 48 && image->height == 32 && image->pixels == enlarged.pixels);
  }
  DxLib_End();
  kit::headless::Reset();
  std::istringstream lines(errors);
  int refusals = 0;
  for (std::string line; std::getline(lines, line); ++refusals)
    EXPECT_EQ(line.rfind("img/2x/", line.find("img/")), line.find("img/")) << "names the copy first: " << line;
  EXPECT_EQ(refusals, c.entry == Entry::kBrokenLink ? 0 : 108) << errors;

  int passes = 0;
  const runner_test::RunResult run =
      runner_test::RunHeadless(TourScript(&passes), 1, {}, folder.path(), {"--scale", "2"});
  ASSERT_TRUE(run.exited) << "the runner was killed by signal " << run.status << "\n" << run.err;
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "{\"passes\":" + std::to_string(passes) + ",\"ended\":\"script\"}\n");
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), refusals) << run.err;
  EXPECT_LT(run.peakKiB, kMemoryLimitKiB) << "peak memory " << run.peakKiB / 1024 << " MiB";
}

INSTANTIATE_TEST_SUITE_P(EveryKind, HostileCopies, testing::ValuesIn(HostileCases()),
                         [](const testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

}  // namespace
