// Decoding pictures: every PNG colour type and depth and the JPEG kinds,
// made here with libpng's and TurboJPEG's writers and compared pixel by
// pixel, and the damaged, hostile and odd files the loader must turn away.
#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <turbojpeg.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/image/image.h"
#include "kit/kit_parts.h"
#include "kit/kit.h"
#include "picture_makers.h"

namespace {

using pictures::Bytes;
using pictures::EncodeJpeg;
using pictures::FindChunk;
using pictures::FindJpegMarker;
using pictures::GreyJpeg;
using pictures::JpegClaiming;
using pictures::PngClaiming;

// Pictures are encoded here from computed samples, decoded by the kit and compared with the
// colours that the same samples should show. For PNG, Sample feeds both WritePng and
// ExpectedPixel, so the file and the expectation cannot drift apart; BlockColor does the same for
// JPEG. Further tests cut or alter such files, or claim extreme sizes, and ask for a failure with
// a reason. The last group writes real files into a temporary directory and loads them by path,
// ending with LoadGraph, its message and the image store.
uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }
// The result is signed so that the difference of two channels can go below zero before std::abs is
// taken.
int Channel(uint32_t argb, int shift) { return static_cast<int>(argb >> shift & 0xFF); }

// Every pixel within `tolerance` on each channel; where the expected alpha
// is 0 only the alpha counts, as the colour of a clear pixel never shows.
testing::AssertionResult PixelsNear(const kit::Image& image, int width, int height,
                                    const std::vector<uint32_t>& expected, int tolerance) {
  // The pixel count is compared as well as the sides, since the loop below indexes both lists up
  // to expected.size().
  if (image.width != width || image.height != height || image.pixels.size() != expected.size())
    return testing::AssertionFailure() << "size " << image.width << " x " << image.height << ", want " << width
                                       << " x " << height;
  for (size_t i = 0; i < expected.size(); ++i) {
    const uint32_t got = image.pixels[i];
    const uint32_t want = expected[i];
    const int shifts[] = {24, 16, 8, 0};
    // An expected alpha of 0 reduces the check to shift 24; otherwise all four channels are
    // compared.
    for (int shift : want >> 24 == 0 ? std::vector<int>{24} : std::vector<int>(shifts, shifts + 4)) {
      if (std::abs(Channel(got, shift) - Channel(want, shift)) > tolerance) {
        char text[96];
        std::snprintf(text, sizeof text, "pixel (%zu, %zu): got %08X, want %08X", i % width, i / width, got, want);
        return testing::AssertionFailure() << text;
      }
    }
  }
  return testing::AssertionSuccess();
}

bool SamePixels(const kit::Image& a, const kit::Image& b) {
  return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

// The image is returned even when decoding fails, so callers look at ok first. Both ok and the
// image are new for each call, while reason is the caller's own string.
kit::Image Decode(const Bytes& bytes, bool* ok, std::string* reason) {
  kit::Image image;
  *ok = kit::DecodeImage(bytes.data(), bytes.size(), &image, reason);
  return image;
}

//------------------------------------------------------------------------------
// PNG files, written with libpng's full API so that every type, depth,
// palette and transparent colour can be chosen.
//------------------------------------------------------------------------------
enum class Transparency { None, ColorKey, PaletteAlpha };

// The last two members have defaults, so a plain entry needs just its name, colour type and depth.
struct PngCase {
  const char* name;
  int colorType;
  int depth;
  bool interlaced = false;
  Transparency transparency = Transparency::None;
};

// GoogleTest finds this by argument-dependent lookup and prints the name of a failing case instead
// of its raw bytes.
void PrintTo(const PngCase& c, std::ostream* os) { *os << c.name; }

constexpr int kPngWidth = 13;  // odd sizes: part-filled bytes at low depths, every interlace pass
constexpr int kPngHeight = 7;

// The default covers grey and palette pictures, which store one sample per pixel; for a palette
// that sample is the index.
int ChannelCount(int colorType) {
  switch (colorType) {
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB: return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
    default: return 1;
  }
}

// A scattered sample of `depth` bits; column 0 holds the lowest value and
// column 1 the highest, so that both ends of the range are decoded.
unsigned Sample(int x, int y, int channel, int depth) {
  // For 16 bits this is 65535. Columns 0 and 1 return before the channel is mixed in, so there all
  // channels agree: in an RGBA picture column 0 is clear black and column 1 opaque white.
  const unsigned top = (1u << depth) - 1;
  if (x == 0) return 0;
  if (x == 1) return top;
  // The unsigned products wrap, which is well defined, so the samples are the same on every run.
  // Adding 1 keeps the first row and channel from multiplying to zero.
  uint32_t h = (x + 1) * 73856093u ^ (y + 1) * 19349663u ^ (channel + 1) * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h & top;
}

// What a sample of `depth` bits shows as 8 bits: scaled for low depths, the
// high byte for 16 (the decoder may round instead: the tolerance covers it).
uint32_t To8Bits(unsigned sample, int depth) {
  if (depth == 16) return sample >> 8;
  // The division is exact at depths 1, 2, 4 and 8, since 1, 3, 15 and 255 all divide 255. A 4-bit
  // 7 becomes 7 * 255 / 15 = 119, so the low depths can be compared with no tolerance.
  return sample * 255 / ((1u << depth) - 1);
}

int PaletteSize(const PngCase& c) { return 1 << c.depth; }
// The index must stay below 256 for the last cast to hold. Each entry has its own colour, so a
// wrong index always shows.
png_color PaletteColor(int i) {
  return {static_cast<png_byte>(i * 37 % 256), static_cast<png_byte>(i * 91 % 256), static_cast<png_byte>(255 - i)};
}
// Only the first half of the entries have an alpha; the rest stay opaque.
int PaletteAlphaCount(const PngCase& c) { return std::max(1, PaletteSize(c) / 2); }
// Entry 0 gets alpha 0 and entry 1 gets 97. Column 0 holds index 0, so every palette picture with
// alphas has at least one clear pixel.
png_byte PaletteAlpha(int i) { return static_cast<png_byte>(i * 97 % 256); }

// The colour key is the colour of pixel (2, 0), so at least one pixel is clear.
constexpr int kKeyX = 2;
// A pixel is clear only if all its channels equal those of the key pixel. The raw samples are
// compared, not their 8-bit forms: two 16-bit values may share a high byte and yet differ.
bool IsKeyed(const PngCase& c, int x, int y) {
  if (c.transparency != Transparency::ColorKey) return false;
  for (int ch = 0; ch < ChannelCount(c.colorType); ++ch)
    if (Sample(x, y, ch, c.depth) != Sample(kKeyX, 0, ch, c.depth)) return false;
  return true;
}

uint32_t ExpectedPixel(const PngCase& c, int x, int y) {
  auto sample = [&](int ch) { return To8Bits(Sample(x, y, ch, c.depth), c.depth); };
  // Only the grey and RGB branches use this, as PNG allows no colour key beside an alpha channel.
  const uint32_t keyedAlpha = IsKeyed(c, x, y) ? 0 : 255;
  switch (c.colorType) {
    case PNG_COLOR_TYPE_GRAY: return Argb(keyedAlpha, sample(0), sample(0), sample(0));
    case PNG_COLOR_TYPE_GRAY_ALPHA: return Argb(sample(1), sample(0), sample(0), sample(0));
    case PNG_COLOR_TYPE_RGB: return Argb(keyedAlpha, sample(0), sample(1), sample(2));
    case PNG_COLOR_TYPE_RGB_ALPHA: return Argb(sample(3), sample(0), sample(1), sample(2));
    default: {
      // The index is taken unscaled, since To8Bits would turn it into a brightness.
      const int index = static_cast<int>(Sample(x, y, 0, c.depth));
      const png_color color = PaletteColor(index);
      // Entries past the list of alphas are opaque. With 16 entries there are 8 alphas: index 7
      // has 7 * 97 % 256 = 167, and index 8 has 255.
      const bool hasAlpha = c.transparency == Transparency::PaletteAlpha && index < PaletteAlphaCount(c);
      return Argb(hasAlpha ? PaletteAlpha(index) : 255, color.red, color.green, color.blue);
    }
  }
}

// Row by row from the top, the same order as the pixels of the decoded image, so PixelsNear can
// compare them by position.
std::vector<uint32_t> ExpectedPixels(const PngCase& c) {
  std::vector<uint32_t> pixels;
  for (int y = 0; y < kPngHeight; ++y)
    for (int x = 0; x < kPngWidth; ++x) pixels.push_back(ExpectedPixel(c, x, y));
  return pixels;
}

// Packs samples as PNG stores them: big-endian, low depths most significant bits first.
Bytes PackSamples(const std::vector<unsigned>& samples, int depth) {
  Bytes row;
  unsigned bits = 0;
  int used = 0;
  for (unsigned s : samples) {
    if (depth == 16) {
      row.push_back(static_cast<uint8_t>(s >> 8));
      row.push_back(static_cast<uint8_t>(s));
      continue;
    }
    // Earlier samples move up, so the first one ends in the highest bits: at depth 2 the samples
    // 1, 2, 3, 0 make 01101100, or 0x6C.
    bits = bits << depth | s;
    used += depth;
    // The test for exactly 8 is enough because the low depths 1, 2, 4 and 8 all divide 8.
    if (used == 8) {
      row.push_back(static_cast<uint8_t>(bits));
      bits = 0;
      used = 0;
    }
  }
  // The last byte is filled up with zero bits from the right. Thirteen 1-bit samples leave five
  // over, which move up by three.
  if (used > 0) row.push_back(static_cast<uint8_t>(bits << (8 - used)));
  return row;
}

// Each row is packed by itself, so it starts on a byte boundary as PNG requires.
std::vector<Bytes> SampleRows(const PngCase& c, int width, int height) {
  std::vector<Bytes> rows;
  for (int y = 0; y < height; ++y) {
    std::vector<unsigned> samples;
    for (int x = 0; x < width; ++x)
      for (int ch = 0; ch < ChannelCount(c.colorType); ++ch) samples.push_back(Sample(x, y, ch, c.depth));
    rows.push_back(PackSamples(samples, c.depth));
  }
  return rows;
}

// No C++ object is made between setjmp and the end, so a longjmp skips no destructor.
Bytes WritePng(const PngCase& c, int width = kPngWidth, int height = kPngHeight) {
  std::vector<Bytes> rows = SampleRows(c, width, height);
  std::vector<png_bytep> rowPointers;
  // These pointers lead into the vectors in rows, which must not grow or move until
  // png_write_image is done.
  for (auto& row : rows) rowPointers.push_back(row.data());
  std::vector<png_color> palette;
  std::vector<png_byte> alphas;
  // The colour type is part of the loop condition, so the palette stays empty for other pictures
  // and PLTE is not set below.
  for (int i = 0; c.colorType == PNG_COLOR_TYPE_PALETTE && i < PaletteSize(c); ++i) palette.push_back(PaletteColor(i));
  for (int i = 0; c.transparency == Transparency::PaletteAlpha && i < PaletteAlphaCount(c); ++i)
    alphas.push_back(PaletteAlpha(i));
  png_color_16 key{};
  // libpng reads gray for grey pictures and red, green and blue for RGB ones. Filling in both
  // forms serves either type; gray and red both come from channel 0.
  key.gray = static_cast<png_uint_16>(Sample(kKeyX, 0, 0, c.depth));
  key.red = key.gray;
  key.green = static_cast<png_uint_16>(Sample(kKeyX, 0, 1, c.depth));
  key.blue = static_cast<png_uint_16>(Sample(kKeyX, 0, 2, c.depth));

  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back here, where setjmp then returns nonzero. The structs
  // are freed and an empty file is returned, beside a recorded failure that names the case.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    ADD_FAILURE() << "libpng could not write " << c.name;
    return {};
  }
  // The address of out is handed over as the user pointer, so out must stay in place until
  // png_write_end has finished.
  png_set_write_fn(png, &out, pictures::AppendPngBytes, nullptr);
  png_set_IHDR(png, info, width, height, c.depth, c.colorType,
               c.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  if (!alphas.empty()) png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
  if (c.transparency == Transparency::ColorKey) png_set_tRNS(png, info, nullptr, 0, &key);
  // The rows are already packed and big-endian, so no packing or byte-swapping transform is asked
  // for before writing.
  png_write_info(png, info);
  if (c.interlaced) png_set_interlace_handling(png);
  png_write_image(png, rowPointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// The names become parts of the test names, so they must be unique and free of spaces and
// punctuation.
const PngCase kPngCases[] = {
    {"Grey1", PNG_COLOR_TYPE_GRAY, 1},
    {"Grey2", PNG_COLOR_TYPE_GRAY, 2},
    {"Grey4", PNG_COLOR_TYPE_GRAY, 4},
    {"Grey8", PNG_COLOR_TYPE_GRAY, 8},
    {"Grey16", PNG_COLOR_TYPE_GRAY, 16},
    {"GreyAlpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
    {"GreyAlpha16", PNG_COLOR_TYPE_GRAY_ALPHA, 16},
    {"Rgb8", PNG_COLOR_TYPE_RGB, 8},
    {"Rgb16", PNG_COLOR_TYPE_RGB, 16},
    {"Rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8},
    {"Rgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16},
    {"Palette1", PNG_COLOR_TYPE_PALETTE, 1},
    {"Palette2", PNG_COLOR_TYPE_PALETTE, 2},
    {"Palette4", PNG_COLOR_TYPE_PALETTE, 4},
    {"Palette8", PNG_COLOR_TYPE_PALETTE, 8},
    {"Palette1Alpha", PNG_COLOR_TYPE_PALETTE, 1, false, Transparency::PaletteAlpha},
    {"Palette2Alpha", PNG_COLOR_TYPE_PALETTE, 2, false, Transparency::PaletteAlpha},
    {"Palette4Alpha", PNG_COLOR_TYPE_PALETTE, 4, false, Transparency::PaletteAlpha},
    {"Palette8Alpha", PNG_COLOR_TYPE_PALETTE, 8, false, Transparency::PaletteAlpha},
    {"Grey2Key", PNG_COLOR_TYPE_GRAY, 2, false, Transparency::ColorKey},
    {"Grey8Key", PNG_COLOR_TYPE_GRAY, 8, false, Transparency::ColorKey},
    {"Grey16Key", PNG_COLOR_TYPE_GRAY, 16, false, Transparency::ColorKey},
    {"Rgb8Key", PNG_COLOR_TYPE_RGB, 8, false, Transparency::ColorKey},
    {"Rgb16Key", PNG_COLOR_TYPE_RGB, 16, false, Transparency::ColorKey},
    {"Grey1Interlaced", PNG_COLOR_TYPE_GRAY, 1, true},
    {"Grey16Interlaced", PNG_COLOR_TYPE_GRAY, 16, true},
    {"GreyAlpha16Interlaced", PNG_COLOR_TYPE_GRAY_ALPHA, 16, true},
    {"Rgb16KeyInterlaced", PNG_COLOR_TYPE_RGB, 16, true, Transparency::ColorKey},
    {"Rgba8Interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true},
    {"Rgba16Interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 16, true},
    {"Palette4AlphaInterlaced", PNG_COLOR_TYPE_PALETTE, 4, true, Transparency::PaletteAlpha},
    {"Rgb8KeyInterlaced", PNG_COLOR_TYPE_RGB, 8, true, Transparency::ColorKey},
};

class PngDecoding : public testing::TestWithParam<PngCase> {};

TEST_P(PngDecoding, KeepsEverySample) {
  const PngCase& c = GetParam();
  bool ok = false;
  std::string reason;
  // WritePng uses its default 13 x 7 here, the size ExpectedPixels also works with.
  const kit::Image image = Decode(WritePng(c), &ok, &reason);
  ASSERT_TRUE(ok) << reason;
  // 16-bit samples keep their high byte: no reading as linear light.
  EXPECT_TRUE(PixelsNear(image, kPngWidth, kPngHeight, ExpectedPixels(c), c.depth == 16 ? 1 : 0));
  // Every kind with transparency really holds a clear pixel, so opaque must be false: column 0 has
  // alpha 0 in the alpha types, palette entry 0 has alpha 0, and the colour key is taken from a
  // pixel of the picture.
  const bool hasAlpha = c.colorType == PNG_COLOR_TYPE_GRAY_ALPHA || c.colorType == PNG_COLOR_TYPE_RGB_ALPHA ||
                        c.transparency != Transparency::None;
  EXPECT_EQ(image.opaque, !hasAlpha);
}

// ValuesIn copies the cases, and the lambda names each test after its case instead of by number.
INSTANTIATE_TEST_SUITE_P(AllKinds, PngDecoding, testing::ValuesIn(kPngCases),
                         [](const testing::TestParamInfo<PngCase>& info) { return std::string(info.param.name); });

//------------------------------------------------------------------------------
// JPEG files, written with TurboJPEG: flat 8 x 8 blocks of one tint in many
// brightnesses, so that the chroma is the same everywhere and subsampling
// and the DCT leave each pixel close to its colour.
//------------------------------------------------------------------------------
struct JpegCase {
  const char* name;
  int subsampling;
  bool progressive;
};

void PrintTo(const JpegCase& c, std::ostream* os) { *os << c.name; }

// Six by four blocks of 8 x 8. Both sides are multiples of 16, so even with 4:2:0 chroma the
// picture has no part-filled units at its edges.
constexpr int kJpegWidth = 48;
constexpr int kJpegHeight = 32;

uint32_t BlockColor(int x, int y, bool grey) {
  // The brightness runs from 40 to 199, so v + 24 and v - 24 stay within 16 to 223 and nothing is
  // clipped, which would change the tint. Block (5, 3) gives 40 + (145 + 141) % 160 = 166.
  const uint32_t v = 40 + ((x / 8) * 29 + (y / 8) * 47) % 160;
  return grey ? Argb(255, v, v, v) : Argb(255, v + 24, v, v - 24);
}

std::vector<uint32_t> BlockPixels(bool grey) {
  std::vector<uint32_t> pixels;
  for (int y = 0; y < kJpegHeight; ++y)
    for (int x = 0; x < kJpegWidth; ++x) pixels.push_back(BlockColor(x, y, grey));
  return pixels;
}

Bytes WriteJpeg(const JpegCase& c) {
  const bool grey = c.subsampling == TJSAMP_GRAY;
  Bytes samples;
  for (uint32_t argb : BlockPixels(grey)) {
    if (grey) {
      // The lowest byte is blue, but in a grey picture all three colours are equal, so it is the
      // brightness.
      samples.push_back(static_cast<uint8_t>(argb));
    } else {
      // Red, then green, then blue, matching the TJPF_RGB passed to the encoder.
      for (int shift : {16, 8, 0}) samples.push_back(static_cast<uint8_t>(argb >> shift));
    }
  }
  return EncodeJpeg(samples, kJpegWidth, kJpegHeight, grey ? TJPF_GRAY : TJPF_RGB, c.subsampling, 95,
                    c.progressive);
}

// Each subsampling appears both baseline and progressive, as progressive files spread their
// coefficients over several scans.
const JpegCase kJpegCases[] = {
    {"Baseline444", TJSAMP_444, false},    {"Baseline420", TJSAMP_420, false},
    {"Progressive444", TJSAMP_444, true},  {"Progressive420", TJSAMP_420, true},
    {"Greyscale", TJSAMP_GRAY, false},     {"ProgressiveGreyscale", TJSAMP_GRAY, true},
};

class JpegDecoding : public testing::TestWithParam<JpegCase> {};

TEST_P(JpegDecoding, KeepsEveryBlockNearItsColour) {
  const JpegCase& c = GetParam();
  bool ok = false;
  std::string reason;
  const kit::Image image = Decode(WriteJpeg(c), &ok, &reason);
  ASSERT_TRUE(ok) << reason;
  // JPEG is lossy and its colours are converted both ways, so a difference of up to 4 per channel
  // is accepted.
  EXPECT_TRUE(PixelsNear(image, kJpegWidth, kJpegHeight, BlockPixels(c.subsampling == TJSAMP_GRAY), 4));
  // JPEG has no alpha channel, so the decoded image has to count as opaque.
  EXPECT_TRUE(image.opaque);
}

INSTANTIATE_TEST_SUITE_P(AllKinds, JpegDecoding, testing::ValuesIn(kJpegCases),
                         [](const testing::TestParamInfo<JpegCase>& info) { return std::string(info.param.name); });

//------------------------------------------------------------------------------
// Sizes: refused from the header alone, before the pixels are allocated.
//------------------------------------------------------------------------------
TEST(ImageSizes, RefusedFromTheHeaderAlone) {
  const PngCase grey8 = {"Grey8", PNG_COLOR_TYPE_GRAY, 8};
  // 4097 is one more than the longest side that the test of accepted sizes below allows. The 4097
  // x 1 PNG from WritePng is a complete picture, so its refusal must come from the size and not
  // from missing data.
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"PNG claiming 100000 x 100000", PngClaiming(100000, 100000)},
      {"PNG claiming 4097 x 1", PngClaiming(4097, 1)},
      {"PNG claiming 1 x 4097", PngClaiming(1, 4097)},
      {"PNG 4097 x 1", WritePng(grey8, 4097, 1)},
      {"JPEG claiming 60000 x 60000", JpegClaiming(60000, 60000)},
      {"JPEG 4097 x 8", GreyJpeg(4097, 8)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool ok = true;
    std::string reason;
    Decode(c.bytes, &ok, &reason);
    EXPECT_FALSE(ok);
    // Our own refusal, made before any pixel is allocated; not a failed allocation.
    EXPECT_NE(reason.find("refused"), std::string::npos) << reason;
  }
}

TEST(ImageSizes, ZeroSidesFail) {
  // Each side is zero in turn, since a check of one side alone would let the other through.
  for (const Bytes& png : {PngClaiming(0, 10), PngClaiming(10, 0)}) {
    bool ok = true;
    std::string reason;
    Decode(png, &ok, &reason);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(reason.empty());
  }
}

TEST(ImageSizes, TheSmallestAndLargestAreAccepted) {
  const PngCase grey8 = {"Grey8", PNG_COLOR_TYPE_GRAY, 8};
  // Both ends of the range: a single pixel, and a side of exactly 4096. The long pictures are
  // thin, which tests the limit on each side without a large file.
  const struct {
    Bytes bytes;
    int width, height;
  } cases[] = {
      {WritePng(grey8, 1, 1), 1, 1},       {GreyJpeg(1, 1), 1, 1},
      {WritePng(grey8, 4096, 1), 4096, 1}, {WritePng(grey8, 1, 4096), 1, 4096},
      {GreyJpeg(4096, 8), 4096, 8},
  };
  for (const auto& c : cases) {
    bool ok = false;
    std::string reason;
    const kit::Image image = Decode(c.bytes, &ok, &reason);
    EXPECT_TRUE(ok) << reason;
    EXPECT_EQ(image.width, c.width);
    EXPECT_EQ(image.height, c.height);
  }
}

//------------------------------------------------------------------------------
// Damaged files: each either fails with a reason or shows exactly as it
// should; a picture with parts missing never shows.
//------------------------------------------------------------------------------
const PngCase kNoisyRgba = {"Rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8};

// The size must not exceed that of the bytes, or the range would run past their end.
Bytes Prefix(const Bytes& bytes, size_t size) { return Bytes(bytes.begin(), bytes.begin() + size); }

TEST(DamagedPng, CutShortFails) {
  const PngCase interlaced16 = {"Rgba16Interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 16, true};  // libpng's other reader
  for (const PngCase& c : {kNoisyRgba, interlaced16}) {
    const Bytes png = WritePng(c, 64, 32);
    // The offsets are looked up rather than fixed, because the length of the compressed data
    // depends on the case.
    const size_t data = FindChunk(png, "IDAT");
    const size_t end = FindChunk(png, "IEND");
    // The fixed cuts fall inside the 8-byte signature, right after it, within the header chunk and
    // right after that chunk: 8 + 4 + 4 + 13 + 4 = 33. The others follow the data from its start
    // to shortly before IEND, where nearly the whole picture has been read and it must still fail.
    for (size_t cut : {size_t{1}, size_t{8}, size_t{20}, size_t{33}, data + 4, data + 10, (data + end) / 2,
                       end - 8}) {
      SCOPED_TRACE(std::string(c.name) + " cut at " + std::to_string(cut) + " of " + std::to_string(png.size()));
      bool ok = true;
      std::string reason;
      Decode(Prefix(png, cut), &ok, &reason);
      EXPECT_FALSE(ok);
      EXPECT_FALSE(reason.empty());
    }
  }
}

TEST(DamagedPng, ShowsExactlyOrFails) {
  const Bytes png = WritePng(kNoisyRgba, 64, 32);
  bool ok = false;
  std::string reason;
  const kit::Image original = Decode(png, &ok, &reason);
  ASSERT_TRUE(ok) << reason;

  // Works on a copy and turns over a single bit, so each case has just one fault and png itself
  // stays whole for the next.
  auto flipped = [&](size_t at) {
    Bytes bytes = png;
    bytes[at] ^= 0x40;
    return bytes;
  };
  // A chunk is a 4-byte length, a 4-byte type, its data and a 4-byte CRC. The header has 13 bytes
  // of data, so its CRC begins 8 + 13 bytes after the chunk does.
  const size_t header = FindChunk(png, "IHDR");
  const size_t data = FindChunk(png, "IDAT");
  const size_t end = FindChunk(png, "IEND");
  // The byte just before IEND is the last one of the data's CRC. The last two cases keep all the
  // picture data and lose only the closing chunk, or the end of it.
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"bad header CRC", flipped(header + 8 + 13)},
      {"bad data CRC", flipped(end - 1)},
      {"bad data byte", flipped(data + 20)},
      {"no IEND", Prefix(png, end)},
      {"IEND cut", Prefix(png, png.size() - 2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const kit::Image image = Decode(c.bytes, &ok, &reason);
    // Either outcome is accepted, as a decoder may overlook a checksum or a missing end. What must
    // not happen is success with other pixels than the original's.
    EXPECT_TRUE(!ok || SamePixels(image, original));
    EXPECT_TRUE(ok || !reason.empty());
  }
}

TEST(DamagedPng, TrailingBytesAfterTheEndAreIgnored) {
  Bytes png = WritePng(kNoisyRgba);
  bool ok = false;
  std::string reason;
  const kit::Image original = Decode(png, &ok, &reason);
  // The added bytes count up in steps of seven and wrap at 256, so they are neither all zero nor a
  // second picture.
  for (int i = 0; i < 300; ++i) png.push_back(static_cast<uint8_t>(i * 7));
  const kit::Image image = Decode(png, &ok, &reason);
  ASSERT_TRUE(ok) << reason;
  EXPECT_TRUE(SamePixels(image, original));
}

TEST(DamagedJpeg, CutShortFails) {
  for (const JpegCase& c : kJpegCases) {
    const Bytes jpeg = WriteJpeg(c);
    // 0xDA is the JPEG marker that starts a scan, so the cuts placed after it fall in or near the
    // compressed data and not in the tables.
    const size_t scan = FindJpegMarker(jpeg, 0xDA);
    // In a progressive file the scans before a late cut may already give a coarse picture of the
    // full size; that must fail too, and not be shown.
    for (size_t cut : {size_t{2}, size_t{3}, size_t{40}, scan + 2, scan + 20, (scan + jpeg.size()) / 2,
                       jpeg.size() - 8}) {
      SCOPED_TRACE(std::string(c.name) + " cut at " + std::to_string(cut) + " of " + std::to_string(jpeg.size()));
      bool ok = true;
      std::string reason;
      Decode(Prefix(jpeg, cut), &ok, &reason);
      EXPECT_FALSE(ok);  // not a picture grey from the cut down
      EXPECT_FALSE(reason.empty());
    }
  }
}

// Four-channel JPEGs have no RGB reading in TurboJPEG 2.1: they fail, with its reason.
TEST(OddJpeg, CmykFailsWithAReason) {
  // Four samples per pixel, all of one value: the content does not matter, as the file is whole
  // and only its colour space is in question.
  const Bytes jpeg = EncodeJpeg(Bytes(16 * 16 * 4, 100), 16, 16, TJPF_CMYK, TJSAMP_444);
  bool ok = true;
  std::string reason;
  Decode(jpeg, &ok, &reason);
  EXPECT_FALSE(ok);
  // The prefix shows that the reason came from reading the file as a JPEG, and not from failing to
  // recognise it.
  EXPECT_NE(reason.find("JPEG: "), std::string::npos) << reason;
}

TEST(DamagedFiles, RandomBytesFail) {
  // With a fixed seed the same bytes come on every run, as the standard defines the sequence of
  // mt19937, so a failure can be repeated.
  std::mt19937 random(20240601);
  const Bytes pngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  const Bytes jpegStart = {0xFF, 0xD8, 0xFF};
  // Without a prefix the bytes should fail to be recognised at all; with one they look like a PNG
  // or JPEG at the start, so that the damage is left for the decoder behind to find.
  for (const Bytes& prefix : {Bytes{}, pngSignature, jpegStart}) {
    for (int round = 0; round < 20; ++round) {
      Bytes bytes = prefix;
      for (int i = 0; i < 2000; ++i) bytes.push_back(static_cast<uint8_t>(random()));
      bool ok = true;
      std::string reason;
      Decode(bytes, &ok, &reason);
      EXPECT_FALSE(ok);
      EXPECT_FALSE(reason.empty());
    }
  }
}

TEST(DamagedFiles, FailureLeavesTheImageAlone) {
  kit::Image image;
  // The width serves as a mark: a decoder that stored the claimed size before refusing it would
  // overwrite the 3. DecodeImage is called directly because the Decode helper always starts with a
  // new image.
  image.width = 3;
  std::string reason;
  const Bytes png = PngClaiming(100000, 100000);
  EXPECT_FALSE(kit::DecodeImage(png.data(), png.size(), &image, &reason));
  EXPECT_EQ(image.width, 3);
  EXPECT_TRUE(image.pixels.empty());
}

//------------------------------------------------------------------------------
// Files: only regular files are read, by content whatever their names say.
//------------------------------------------------------------------------------
class ImageFiles : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = testing::TempDir() + "quintarel-images-XXXXXX";
    // mkdtemp replaces the X characters in place, so it needs the string's own writable buffer,
    // and pattern holds the real path only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Write(const char* name, const Bytes& bytes) {
    const std::string path = Path(name);
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // on disk before its path is returned.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return path;
  }
  std::string Path(const char* name) const { return (dir_ / name).string(); }

  bool Load(const std::string& path, kit::Image* image, std::string* reason) {
    return kit::LoadImageFile(path.c_str(), image, reason);
  }

  std::filesystem::path dir_;
};

TEST_F(ImageFiles, DecodedByContentWhateverTheName) {
  const PngCase rgba = {"Rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8};
  const JpegCase jpeg = {"Greyscale", TJSAMP_GRAY, false};
  const std::string pngAsJpg = Write("png.jpg", WritePng(rgba));
  const std::string jpgAsPng = Write("jpeg.png", WriteJpeg(jpeg));
  const std::string link = Path("link.png");
  // The link's target is a regular file, so loading through it should work; a link that leads
  // nowhere is tested below.
  ASSERT_EQ(symlink(pngAsJpg.c_str(), link.c_str()), 0);

  // One image takes all three loads, so the last must replace a 13 x 7 picture with a 48 x 32 one,
  // size and pixels alike.
  kit::Image image;
  std::string reason;
  EXPECT_TRUE(Load(pngAsJpg, &image, &reason)) << reason;
  EXPECT_TRUE(PixelsNear(image, kPngWidth, kPngHeight, ExpectedPixels(rgba), 0));
  EXPECT_TRUE(Load(link, &image, &reason)) << reason;
  EXPECT_TRUE(PixelsNear(image, kPngWidth, kPngHeight, ExpectedPixels(rgba), 0));
  EXPECT_TRUE(Load(jpgAsPng, &image, &reason)) << reason;
  EXPECT_TRUE(PixelsNear(image, kJpegWidth, kJpegHeight, BlockPixels(true), 4));
}

TEST_F(ImageFiles, WhatIsNotAPictureFileFails) {
  const std::string empty = Write("empty.png", {});
  const std::string text = Write("text.png", Bytes{'h', 'e', 'l', 'l', 'o', '\n'});
  const std::string directory = Path("folder.png");
  ASSERT_EQ(mkdir(directory.c_str(), 0755), 0);
  const std::string fifo = Path("fifo.png");  // opening it to read would wait for a writer
  // If the loader opened this in the ordinary blocking way, the test would hang instead of
  // failing, as nothing ever writes to it.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  const std::string brokenLink = Path("broken.png");
  ASSERT_EQ(symlink(Path("nowhere.png").c_str(), brokenLink.c_str()), 0);
  const std::string huge = Path("huge.png");  // sparse: no disk space, and never read
  {
    const int fd = open(huge.c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    // Extending the file sets its length without writing data. One byte over the limit is the
    // smallest size that has to be refused.
    ASSERT_EQ(ftruncate(fd, static_cast<off_t>(kit::kMaxImageFileBytes) + 1), 0);
    close(fd);
  }
  // Each path is paired with a fragment of the expected reason, so a file refused on the wrong
  // grounds also fails the test. /dev/zero never ends, so a loader that read until the end would
  // not return.
  const struct {
    std::string path;
    const char* reason;
  } cases[] = {
      {Path("missing.png"), "No such file"},
      {empty, "empty"},
      {text, "not a PNG or JPEG"},
      {directory, "directory"},
      {fifo, "not a regular file"},
      {brokenLink, "No such file"},
      {huge, "larger than"},
      {"/dev/zero", "not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    kit::Image image;
    std::string reason;
    EXPECT_FALSE(Load(c.path, &image, &reason));
    EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
  }
}

TEST_F(ImageFiles, LoadGraphNamesTheFileAndTheReason) {
  const std::string missing = Path("missing.png");
  // Capturing has to begin before the call, and GetCapturedStderr ends it, so later messages reach
  // the real stderr again.
  testing::internal::CaptureStderr();
  EXPECT_EQ(LoadGraph(missing.c_str(), 0), -1);
  // The whole output is compared, so a second message or a missing line end would fail as well.
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "kit: cannot load image \"" + missing + "\": No such file or directory\n");

  const PngCase rgba = {"Rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8};
  // The path returned by Write is a temporary, but it lives until the end of the full expression,
  // so c_str() stays valid during the call.
  const int handle = LoadGraph(Write("ship.png", WritePng(rgba)).c_str(), 0);
  // A failed load gives -1, so the test stops here before the handle is used to look up the image.
  ASSERT_GE(handle, 0);
  const kit::Image* image = kit::TheImageStore().Find(handle);
  ASSERT_NE(image, nullptr);
  EXPECT_TRUE(PixelsNear(*image, kPngWidth, kPngHeight, ExpectedPixels(rgba), 0));
}

}  // namespace
