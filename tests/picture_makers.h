// Makers of picture files for the tests and the fuzz seeds: sound PNGs and
// JPEGs written with libpng and TurboJPEG, and the hand-built or rewritten
// ones that lie about themselves. No test framework in here, so that the
// seed maker can use it too; a maker that fails returns no bytes.
#pragma once

#include <png.h>
#include <turbojpeg.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace pictures {

using Bytes = std::vector<uint8_t>;

constexpr size_t kNotFound = static_cast<size_t>(-1);
constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

//------------------------------------------------------------------------------
// PNG chunks
//------------------------------------------------------------------------------
inline uint32_t Crc32(const uint8_t* data, size_t size) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

inline uint32_t BigEndian32(const uint8_t* at) {
  return uint32_t{at[0]} << 24 | uint32_t{at[1]} << 16 | uint32_t{at[2]} << 8 | at[3];
}

inline void PutBigEndian32(uint8_t* at, uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

inline void PutBigEndian32(Bytes* out, uint32_t v) {
  out->resize(out->size() + 4);
  PutBigEndian32(out->data() + out->size() - 4, v);
}

inline void AppendChunk(Bytes* png, const char* type, const Bytes& data) {
  PutBigEndian32(png, static_cast<uint32_t>(data.size()));
  const size_t start = png->size();
  png->insert(png->end(), type, type + 4);
  png->insert(png->end(), data.begin(), data.end());
  PutBigEndian32(png, Crc32(png->data() + start, png->size() - start));
}

// Calls visit(start, length) for each whole chunk after the signature, in order.
template <typename Visit>
void ForEachChunk(const uint8_t* png, size_t size, Visit visit) {
  for (size_t at = sizeof kPngSignature; at + 12 <= size;) {
    const size_t length = BigEndian32(png + at);
    if (length > size - at - 12) return;
    visit(at, length);
    at += 12 + length;
  }
}

// Where the first chunk of a type starts, or kNotFound.
inline size_t FindChunk(const Bytes& png, const char* type) {
  size_t found = kNotFound;
  ForEachChunk(png.data(), png.size(), [&](size_t at, size_t) {
    if (found == kNotFound && std::memcmp(png.data() + at + 4, type, 4) == 0) found = at;
  });
  return found;
}

// Gives every whole chunk the CRC it should have.
inline void RepairCrcs(uint8_t* png, size_t size) {
  ForEachChunk(png, size, [&](size_t at, size_t length) {
    PutBigEndian32(png + at + 8 + length, Crc32(png + at + 4, length + 4));
  });
}

// A well-formed RGBA header claiming any size, with a little image data.
inline Bytes PngClaiming(uint32_t width, uint32_t height) {
  Bytes png(kPngSignature, kPngSignature + sizeof kPngSignature);
  Bytes header;
  PutBigEndian32(&header, width);
  PutBigEndian32(&header, height);
  header.insert(header.end(), {8, PNG_COLOR_TYPE_RGB_ALPHA, 0, 0, 0});
  AppendChunk(&png, "IHDR", header);
  AppendChunk(&png, "IDAT", Bytes{0x78, 0x9C, 0x63, 0x60, 0x00, 0x00});
  AppendChunk(&png, "IEND", {});
  return png;
}

//------------------------------------------------------------------------------
// PNG files
//------------------------------------------------------------------------------
// Through libpng's simplified writer: pixels laid out as `format` says
// (PNG_FORMAT_RGBA: R, G, B, A bytes; the LINEAR formats: 16-bit words).
inline Bytes EncodePng(int width, int height, png_uint_32 format, const void* pixels) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = format;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, nullptr)) return {};
  Bytes out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels, 0, nullptr)) return {};
  out.resize(size);
  return out;
}

// A picture of ARGB8888 words as an RGBA PNG.
inline Bytes EncodeArgbPng(int width, int height, const std::vector<uint32_t>& argb) {
  Bytes rgba;
  rgba.reserve(argb.size() * 4);
  for (uint32_t p : argb)
    for (int shift : {16, 8, 0, 24}) rgba.push_back(static_cast<uint8_t>(p >> shift));
  return EncodePng(width, height, PNG_FORMAT_RGBA, rgba.data());
}

inline void AppendPngBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Through libpng's full writer, for what the simplified one cannot write
// (interlacing): `rows` holds the packed rows one after another.
// No C++ object is made between setjmp and the end, so a longjmp skips no destructor.
inline Bytes EncodePngRows(int width, int height, int depth, int colorType, bool interlaced, Bytes rows) {
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, AppendPngBytes, nullptr);
  png_set_IHDR(png, info, width, height, depth, colorType, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const size_t stride = rows.size() / height;
  std::vector<png_bytep> pointers;
  for (int y = 0; y < height; ++y) pointers.push_back(rows.data() + y * stride);
  if (interlaced) png_set_interlace_handling(png);
  png_write_image(png, pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

//------------------------------------------------------------------------------
// JPEG files
//------------------------------------------------------------------------------
inline Bytes EncodeJpeg(const Bytes& samples, int width, int height, int pixelFormat, int subsampling,
                        int quality = 95, bool progressive = false) {
  tjhandle compressor = tjInitCompress();
  if (!compressor) return {};
  unsigned char* jpeg = nullptr;
  unsigned long size = 0;
  const int flags = progressive ? TJFLAG_PROGRESSIVE : 0;
  const int result = tjCompress2(compressor, samples.data(), width, 0, height, pixelFormat, &jpeg, &size,
                                 subsampling, quality, flags);
  Bytes out(jpeg, jpeg + (result == 0 ? size : 0));
  tjFree(jpeg);
  tjDestroy(compressor);
  return out;
}

// A flat grey JPEG of any size, cheap to write.
inline Bytes GreyJpeg(int width, int height) {
  return EncodeJpeg(Bytes(static_cast<size_t>(width) * height, 128), width, height, TJPF_GRAY, TJSAMP_GRAY);
}

// Where the first marker of a kind starts, or kNotFound (TurboJPEG's
// headers hold no 0xFF bytes).
inline size_t FindJpegMarker(const Bytes& jpeg, uint8_t marker) {
  for (size_t i = 2; i + 1 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && jpeg[i + 1] == marker) return i;
  return kNotFound;
}

// A real JPEG whose frame header is rewritten to claim another size; no
// bytes if it has no baseline frame header.
inline Bytes JpegClaiming(uint16_t width, uint16_t height) {
  Bytes jpeg = GreyJpeg(16, 16);
  const size_t frame = FindJpegMarker(jpeg, 0xC0);
  if (frame == kNotFound || frame + 8 >= jpeg.size()) return {};
  jpeg[frame + 5] = static_cast<uint8_t>(height >> 8);
  jpeg[frame + 6] = static_cast<uint8_t>(height);
  jpeg[frame + 7] = static_cast<uint8_t>(width >> 8);
  jpeg[frame + 8] = static_cast<uint8_t>(width);
  return jpeg;
}

}  // namespace pictures
