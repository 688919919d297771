// Writes the seed corpora: small pictures of each kind the decoders take,
// made here with libpng and TurboJPEG, and a few key scripts.
//
//   fuzz-seeds IMAGE_DIR SCRIPT_DIR
#include <png.h>
#include <turbojpeg.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool WriteFile(const std::string& path, const void* data, size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && ok;
}

std::vector<uint8_t> Pattern(int width, int height, int channels) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * channels);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 37 + i / 7);
  return pixels;
}

bool WritePng(const std::string& path, int width, int height, png_uint_32 format) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = width;
  image.height = height;
  image.format = format;
  const std::vector<uint8_t> pixels = Pattern(width, height, PNG_IMAGE_PIXEL_SIZE(format));
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr)) return false;
  std::vector<uint8_t> out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr)) return false;
  return WriteFile(path, out.data(), size);
}

bool WriteJpeg(const std::string& path, int width, int height, bool grey, bool progressive) {
  tjhandle tj = tjInitCompress();
  if (!tj) return false;
  const std::vector<uint8_t> pixels = Pattern(width, height, grey ? 1 : 3);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  const int flags = progressive ? TJFLAG_PROGRESSIVE : 0;
  const bool ok = tjCompress2(tj, pixels.data(), width, 0, height, grey ? TJPF_GRAY : TJPF_RGB, &out, &size,
                              grey ? TJSAMP_GRAY : TJSAMP_420, 80, flags) == 0 &&
                  WriteFile(path, out, size);
  tjFree(out);
  tjDestroy(tj);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fuzz-seeds IMAGE_DIR SCRIPT_DIR\n");
    return 2;
  }
  const std::string images = argv[1], scripts = argv[2];
  bool ok = WritePng(images + "/rgba.png", 7, 5, PNG_FORMAT_RGBA) &&
            WritePng(images + "/rgb.png", 3, 9, PNG_FORMAT_RGB) &&
            WritePng(images + "/grey.png", 4, 4, PNG_FORMAT_GRAY) &&
            WritePng(images + "/grey-alpha.png", 5, 2, PNG_FORMAT_GA) &&
            WritePng(images + "/linear.png", 3, 3, PNG_FORMAT_LINEAR_RGB_ALPHA) &&
            WriteJpeg(images + "/baseline.jpg", 16, 8, false, false) &&
            WriteJpeg(images + "/progressive.jpg", 9, 17, false, true) &&
            WriteJpeg(images + "/grey.jpg", 8, 8, true, false);
  const char* kScripts[] = {
      "3\n2 Z\n1 ESCAPE\n",
      "# title, play, pause\n1 RETURN\n40 z left\n1 X\n5 down\n1 return\n",
      "10 UP DOWN LEFT RIGHT\n1 CLOSE\n",
      "1000000 z x\n",
  };
  for (size_t i = 0; i < sizeof kScripts / sizeof *kScripts; ++i)
    ok = WriteFile(scripts + "/script" + std::to_string(i) + ".txt", kScripts[i], std::strlen(kScripts[i])) && ok;
  if (!ok) std::fprintf(stderr, "fuzz-seeds: cannot write the seeds\n");
  return ok ? 0 : 1;
}
