// Alpha blending of ARGB8888 pixels, four at a time: the drawing of images
// and of glyphs' coverage share it. Written with the vector types of GCC
// and Clang, so that every step is one 128-bit instruction on any target
// (the compilers' own vectorising of the scalar loop multiplies in 32-bit
// lanes, which x86-64's baseline SSE2 lacks, and costs twice as much).
//
// Each result is (s * w + d * (255 - w)) / 255 per channel, rounded to
// nearest, exactly, and opaque; a weight of 255 gives the source itself and
// a weight of 0 keeps the target's pixel untouched.
#pragma once

#include <cstdint>
#include <cstring>

namespace kit::blend {

using Pixels4 = uint32_t __attribute__((vector_size(16)));  // four pixels
using Lanes8 = uint16_t __attribute__((vector_size(16)));   // the same bits as 16-bit lanes
using Bytes16 = uint8_t __attribute__((vector_size(16)));

constexpr uint32_t kOpaque = 0xFF000000u;
constexpr uint32_t kChannelPair = 0x00FF00FFu;     // two channels, each alone in a 16-bit half

// Blends the channels at bits 0-7 and 16-23 of each pixel; weight holds each
// pixel's weight in both 16-bit halves of its lane. No step leaves 16 bits
// (255 * 255 + 128 + 254 < 65536), so the halves never carry into each other.
inline Pixels4 BlendChannelPairs(Pixels4 src, Pixels4 dst, Lanes8 weight) {
  const Lanes8 s = reinterpret_cast<Lanes8>(src), d = reinterpret_cast<Lanes8>(dst);
  const Lanes8 sum = s * weight + d * (255 - weight) + 128;
  return reinterpret_cast<Pixels4>((sum + (sum >> 8)) >> 8);
}

inline Pixels4 Blend4(Pixels4 src, Pixels4 dst, Lanes8 weight) {
  const Pixels4 redBlue = BlendChannelPairs(src & kChannelPair, dst & kChannelPair, weight);
  const Pixels4 green = BlendChannelPairs((src >> 8) & 0xFFu, (dst >> 8) & 0xFFu, weight);
  const Pixels4 blended = kOpaque | redBlue | green << 8;
  return reinterpret_cast<Pixels4>(weight) != 0 ? blended : dst;
}

// Four weights (0 to 255, one per pixel) spread into both halves of each lane.
inline Lanes8 SpreadWeights(Pixels4 weights) { return reinterpret_cast<Lanes8>(weights | weights << 16); }

inline Lanes8 SpreadWeights(const uint8_t* four) {
  uint32_t packed;
  std::memcpy(&packed, four, sizeof packed);
  const Bytes16 bytes = reinterpret_cast<Bytes16>(Pixels4{packed, 0, 0, 0});
  const Lanes8 words = reinterpret_cast<Lanes8>(
      __builtin_shufflevector(bytes, Bytes16{}, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23));
  return __builtin_shufflevector(words, words, 0, 0, 1, 1, 2, 2, 3, 3);
}

inline Pixels4 Load4(const uint32_t* pixels) {
  Pixels4 four;
  std::memcpy(&four, pixels, sizeof four);
  return four;
}

inline void Store4(uint32_t* pixels, Pixels4 four) { std::memcpy(pixels, &four, sizeof four); }

// One pixel, for the ends of rows: the same arithmetic in 32-bit lanes.
inline uint32_t Blend1(uint32_t src, uint32_t dst, uint32_t weight) {
  if (weight == 0) return dst;
  const auto pair = [weight](uint32_t s, uint32_t d) {
    const uint32_t sum = (s & kChannelPair) * weight + (d & kChannelPair) * (255 - weight) + 0x00800080u;
    return ((sum + ((sum >> 8) & kChannelPair)) >> 8) & kChannelPair;
  };
  return kOpaque | pair(src, dst) | pair(src >> 8, dst >> 8) << 8;
}

// Blends an image's row by its own alpha.
inline void BlendByAlpha(uint32_t* __restrict dst, const uint32_t* __restrict src, int count) {
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const Pixels4 four = Load4(src + i);
    Store4(dst + i, Blend4(four, Load4(dst + i), SpreadWeights(four >> 24)));
  }
  for (; i < count; ++i) dst[i] = Blend1(src[i], dst[i], src[i] >> 24);
}

// Blends one colour by a row of coverage bytes.
inline void BlendByCoverage(uint32_t* __restrict dst, const uint8_t* __restrict coverage, int64_t count,
                            uint32_t color) {
  const Pixels4 colors = {color, color, color, color};
  int64_t i = 0;
  for (; i + 4 <= count; i += 4) Store4(dst + i, Blend4(colors, Load4(dst + i), SpreadWeights(coverage + i)));
  for (; i < count; ++i) dst[i] = Blend1(color, dst[i], coverage[i]);
}

}  // namespace kit::blend
