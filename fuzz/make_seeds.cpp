// Writes the seed corpora: small pictures of each kind the decoders take,
// made with the tests' picture makers, and a few key scripts.
//
//   fuzz-seeds IMAGE_DIR SCRIPT_DIR
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "picture_makers.h"

namespace {

using pictures::Bytes;

// Gives true only if every byte was written and the file closed without error.
bool WriteFile(const std::string& path, const void* data, size_t size) {
  if (size == 0) return false;   // a maker failed
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(data, 1, size, f) == size;
  // fclose comes first so that the file is closed even after a short write; it also reports
  // buffered bytes that could not be flushed.
  return std::fclose(f) == 0 && ok;
}

bool WriteFile(const std::string& path, const Bytes& bytes) { return WriteFile(path, bytes.data(), bytes.size()); }

// Fixed bytes rather than random ones, so each run makes the same pixels. The sum wraps to a byte:
// at i = 7 it is 259 + 1 = 260, stored as 4.
Bytes Pattern(size_t size) {
  Bytes bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 37 + i / 7);
  return bytes;
}

// The pixel size follows the format, counting 2 bytes a channel for the linear ones: 3 x 3 in
// linear RGBA takes 9 * 8 = 72 bytes.
Bytes Png(int width, int height, png_uint_32 format) {
  return pictures::EncodePng(width, height, format,
                             Pattern(static_cast<size_t>(width) * height * PNG_IMAGE_PIXEL_SIZE(format)).data());
}

// Interlaced files go through the full writer; 16-bit ones take the
// decoder's other reader.
Bytes InterlacedPng(int width, int height, int depth, int colorType, int channels) {
  // Depth is in bits per channel, hence the division by 8: 9 x 7 with 4 channels of 16 bits takes
  // 504 bytes.
  return pictures::EncodePngRows(width, height, depth, colorType, true,
                                 Pattern(static_cast<size_t>(width) * height * channels * depth / 8));
}

// Grey pixels take one byte and RGB ones three, which must agree with the pixel format passed
// along.
Bytes Jpeg(int width, int height, bool grey, int subsampling, bool progressive) {
  return pictures::EncodeJpeg(Pattern(static_cast<size_t>(width) * height * (grey ? 1 : 3)), width, height,
                              grey ? TJPF_GRAY : TJPF_RGB, subsampling, 80, progressive);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fuzz-seeds IMAGE_DIR SCRIPT_DIR\n");
    return 2;
  }
  // Both folders must already exist, as fopen does not create them.
  const std::string images = std::string(argv[1]) + "/", scripts = std::string(argv[2]) + "/";
  // The chain stops at the first picture that fails, and those after it are not written.
  bool ok = WriteFile(images + "rgba.png", Png(7, 5, PNG_FORMAT_RGBA)) &&
            WriteFile(images + "rgb.png", Png(3, 9, PNG_FORMAT_RGB)) &&
            WriteFile(images + "grey.png", Png(4, 4, PNG_FORMAT_GRAY)) &&
            WriteFile(images + "grey-alpha.png", Png(5, 2, PNG_FORMAT_GA)) &&
            WriteFile(images + "linear.png", Png(3, 3, PNG_FORMAT_LINEAR_RGB_ALPHA)) &&
            WriteFile(images + "one.png", Png(1, 1, PNG_FORMAT_RGBA)) &&
            WriteFile(images + "interlaced-rgba16.png", InterlacedPng(9, 7, 16, PNG_COLOR_TYPE_RGB_ALPHA, 4)) &&
            WriteFile(images + "interlaced-grey8.png", InterlacedPng(11, 5, 8, PNG_COLOR_TYPE_GRAY, 1)) &&
            WriteFile(images + "baseline.jpg", Jpeg(16, 8, false, TJSAMP_420, false)) &&
            WriteFile(images + "baseline444.jpg", Jpeg(5, 3, false, TJSAMP_444, false)) &&
            WriteFile(images + "progressive.jpg", Jpeg(9, 17, false, TJSAMP_420, true)) &&
            WriteFile(images + "grey.jpg", Jpeg(8, 8, true, TJSAMP_GRAY, false)) &&
            WriteFile(images + "one.jpg", Jpeg(1, 1, false, TJSAMP_422, false));
  const char* kScripts[] = {
      "3\n2 Z\n1 ESCAPE\n",
      "# title, play, pause\n1 RETURN\n40 z left\n1 X\n5 down\n1 return\n",
      "10 UP DOWN LEFT RIGHT\n1 CLOSE\n",
      "1000000 z x\n",
  };
  for (size_t i = 0; i < sizeof kScripts / sizeof *kScripts; ++i)
    ok = WriteFile(scripts + "script" + std::to_string(i) + ".txt", kScripts[i], std::strlen(kScripts[i])) && ok;
  if (!ok) std::fprintf(stderr, "fuzz-seeds: cannot write the seeds\n");
  return ok ? 0 : 1;
}
