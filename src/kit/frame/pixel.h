// A pixel as the kit draws it: a 32-bit word, alpha in its top byte, then
// red, green and blue (0xAARRGGBB) for the desktops' windows, which take
// that; red and blue change places (0xAABBGGRR) in the build for the page,
// whose canvas takes the bytes red, green, blue and alpha, so that a frame
// goes on it as it stands. Copying, blending and scaling treat red and blue
// alike; only making a colour, decoding a picture and reading a pixel's
// colour look at the order, through here.
#pragma once

#include <bit>
#include <cstdint>

namespace kit::pixel {

#ifdef KIT_PIXELS_RGBA
inline constexpr int kRedShift = 0;
inline constexpr int kBlueShift = 16;
#else
inline constexpr int kRedShift = 16;
inline constexpr int kBlueShift = 0;
#endif

inline constexpr uint32_t kOpaque = 0xFF000000u;

constexpr uint32_t Opaque(uint32_t red, uint32_t green, uint32_t blue) {
  return kOpaque | red << kRedShift | green << 8 | blue << kBlueShift;
}
constexpr uint8_t Red(uint32_t pixel) { return static_cast<uint8_t>(pixel >> kRedShift); }
constexpr uint8_t Green(uint32_t pixel) { return static_cast<uint8_t>(pixel >> 8); }
constexpr uint8_t Blue(uint32_t pixel) { return static_cast<uint8_t>(pixel >> kBlueShift); }

// The four bytes in memory, as the decoders are asked for them: alpha
// first on a big-endian machine, last on a little-endian one; red before
// blue or after it.
inline constexpr bool kAlphaFirstInMemory = std::endian::native == std::endian::big;
inline constexpr bool kRedBeforeBlueInMemory = (kRedShift > kBlueShift) == kAlphaFirstInMemory;

}  // namespace kit::pixel
