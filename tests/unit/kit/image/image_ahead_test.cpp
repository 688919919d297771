// Pictures decoded ahead on the other cores give exactly what reading each
// file at its ask gives: the same picture or the same failure and reason,
// whatever the order of the asks, and a file changed since it was decoded
// ahead is read again.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/image/image.h"
#include "kit/image/decode_ahead.h"
#include "picture_makers.h"

namespace {

namespace fs = std::filesystem;
using pictures::Bytes;

void Write(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes Png(int width, int height, uint32_t argb) {
  return pictures::EncodeArgbPng(width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, argb));
}

struct Result {
  bool loaded = false;
  std::string reason;
  kit::Image image;
};

Result Direct(const std::string& path) {
  Result r;
  r.loaded = kit::LoadImageFile(path.c_str(), &r.image, &r.reason);
  return r;
}

Result Ahead(kit::ImageReader& reader, const std::string& path) {
  Result r;
  r.loaded = reader.Load(path.c_str(), &r.image, &r.reason);
  return r;
}

void ExpectSame(const Result& got, const Result& expected) {
  EXPECT_EQ(got.loaded, expected.loaded);
  EXPECT_EQ(got.reason, expected.reason);
  EXPECT_EQ(got.image.width, expected.image.width);
  EXPECT_EQ(got.image.height, expected.image.height);
  EXPECT_EQ(got.image.pixels, expected.image.pixels);
  EXPECT_EQ(got.image.opaque, expected.image.opaque);
}

class ImageAheadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("quintarel-ahead-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

TEST_F(ImageAheadTest, EveryAskGetsWhatItsOwnReadGivesInAnyOrder) {
  for (int n = 0; n < 24; ++n) Write(Path("number" + std::to_string(n) + ".png"), Png(8 + n, 5, 0xFF000000u + n));
  Write(Path("title.jpg"), pictures::GreyJpeg(64, 48));
  Bytes cut = Png(20, 20, 0x80FF0000);
  cut.resize(cut.size() / 2);
  Write(Path("cut.png"), cut);
  Write(Path("empty.png"), {});
  Write(Path("text.png"), Bytes{'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'});
  Write(Path("huge.png"), pictures::PngClaiming(100000, 100000));
  Write(Path("named.png"), pictures::GreyJpeg(16, 16));   // a JPEG by its content
  fs::create_directory(Path("folder.png"));
  fs::create_symlink(Path("nowhere.png"), Path("broken.png"));

  // Not the folder's order, with misses, repeats and a file of another folder.
  std::vector<std::string> asks = {"number7.png", "title.jpg", "cut.png", "missing.png", "number0.png",
                                   "folder.png",  "broken.png", "empty.png", "text.png", "huge.png",
                                   "named.png",   "number7.png"};
  for (int n = 23; n >= 0; --n) asks.push_back("number" + std::to_string(n) + ".png");
  std::vector<Result> expected;
  for (const std::string& name : asks) expected.push_back(Direct(Path(name)));

  kit::ImageReader reader;
  for (size_t i = 0; i < asks.size(); ++i) {
    SCOPED_TRACE(asks[i]);
    ExpectSame(Ahead(reader, Path(asks[i])), expected[i]);
  }
  reader.Stop();
  SCOPED_TRACE("asked again after a stop");
  ExpectSame(Ahead(reader, Path("title.jpg")), expected[1]);
}

// The asks after the cores are done take what the cores decoded: a picture
// or a failure with its reason, each asked twice (the second ask reads the
// file itself, for the first took the decoded one).
TEST_F(ImageAheadTest, WhatTheCoresDecodedIsWhatEachAskGetsAndASecondAskToo) {
  Write(Path("first.png"), Png(4, 4, 0xFF111111));
  Write(Path("ship.png"), Png(12, 7, 0x80FF8000));
  Write(Path("title.jpg"), pictures::GreyJpeg(32, 24));
  Bytes cut = Png(20, 20, 0x80FF0000);
  cut.resize(cut.size() / 2);
  Write(Path("cut.png"), cut);
  Write(Path("text.png"), Bytes{'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'});
  Write(Path("huge.png"), pictures::PngClaiming(100000, 100000));
  const char* const asks[] = {"ship.png", "title.jpg", "cut.png", "text.png", "huge.png"};

  kit::ImageReader reader;
  Ahead(reader, Path("first.png"));   // the cores begin on the rest
  reader.WaitForCores();
  for (const char* name : asks) {
    SCOPED_TRACE(name);
    const Result expected = Direct(Path(name));
    ASSERT_EQ(expected.loaded, expected.reason.empty());
    ExpectSame(Ahead(reader, Path(name)), expected);
    SCOPED_TRACE("asked again");
    ExpectSame(Ahead(reader, Path(name)), expected);
  }
}

// Rewritten, replaced or merely touched after the cores decoded it, a file is
// read again at its ask.
TEST_F(ImageAheadTest, AFileChangedSinceItWasDecodedAheadIsReadAgain) {
  Write(Path("first.png"), Png(4, 4, 0xFF111111));
  const struct {
    const char* name;
    void (*change)(const std::string& path);
  } cases[] = {
      {"rewritten.png", [](const std::string& path) { Write(path, Png(6, 3, 0xFF222222)); }},
      {"same-size.png", [](const std::string& path) { Write(path, Png(4, 4, 0xFF333334)); }},
      {"replaced.png",
       [](const std::string& path) {
         Write(path + ".new", pictures::GreyJpeg(9, 9));
         fs::rename(path + ".new", path);
       }},
      {"broken-then-mended.png", [](const std::string& path) { Write(path, Png(2, 2, 0xFF444444)); }},
  };
  for (const auto& c : cases) {
    Bytes bytes = Png(4, 4, 0xFF333333);
    if (std::string(c.name).starts_with("broken")) bytes.resize(10);
    Write(Path(c.name), bytes);
  }

  kit::ImageReader reader;
  Ahead(reader, Path("first.png"));   // the cores begin on the rest
  reader.WaitForCores();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.change(Path(c.name));
    ExpectSame(Ahead(reader, Path(c.name)), Direct(Path(c.name)));
  }
}

}  // namespace
