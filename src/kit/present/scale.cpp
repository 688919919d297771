#include "kit/present/scale.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace kit {
namespace {

constexpr uint32_t kBlack = 0xFF000000u;

// Where each of `to` pixels samples `from` pixels, pixel centres on pixel
// centres: the first source pixel and the weight of the next, out of 256.
// At the same size every weight is 0 (256 at the last pixel, which mixes
// with the one before it), so a copy is exact.
void Sample(int from, int to, std::vector<int32_t>& first, std::vector<uint16_t>& weight) {
  first.resize(static_cast<size_t>(to));
  weight.resize(static_cast<size_t>(to));
  for (int i = 0; i < to; ++i) {
    // (i + 1/2) * from / to - 1/2, in 1/65536 of a pixel.
    int64_t at = (2 * static_cast<int64_t>(i) + 1) * from * 65536 / (2 * static_cast<int64_t>(to)) - 32768;
    at = std::max<int64_t>(at, 0);
    int32_t pixel = static_cast<int32_t>(at >> 16);
    uint16_t next = static_cast<uint16_t>((at & 0xFFFF) >> 8);
    if (pixel >= from - 1) {   // past the last centre: the last pixel alone
      pixel = std::max(from - 2, 0);
      next = from > 1 ? 256 : 0;
    }
    first[static_cast<size_t>(i)] = pixel;
    weight[static_cast<size_t>(i)] = next;
  }
}

// Two pixels mixed, all four channels at once in two pairs of 16-bit lanes.
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t weight) {
  const uint32_t keep = 256 - weight;
  const uint32_t rb = ((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * weight) >> 8;
  const uint32_t ag = ((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * weight;
  return (rb & 0x00FF00FFu) | (ag & 0xFF00FF00u);
}

// Two rows mixed byte by byte: a loop the compiler vectorises, in 16-bit
// lanes (255 x 256 fits, and it is told so). Built twice, as below.
inline void MixRows(const uint8_t* __restrict upper, const uint8_t* __restrict lower, uint8_t* __restrict out,
                    int bytes, uint16_t weight) {
  const uint16_t keep = static_cast<uint16_t>(256 - weight);
  for (int i = 0; i < bytes; ++i) {
    const uint16_t sum = static_cast<uint16_t>(static_cast<uint16_t>(upper[i] * keep) +
                                               static_cast<uint16_t>(lower[i] * weight));
    out[i] = static_cast<uint8_t>(sum >> 8);
  }
}

// One row scaled across: each output pixel mixes two neighbours of the
// source row.
inline void MixAcross(const uint32_t* __restrict source, const int32_t* __restrict columns,
                      const uint16_t* __restrict weights, uint32_t* __restrict out, int width, int32_t last) {
  for (int x = 0; x < width; ++x) {
    const int32_t left = columns[x];
    out[x] = Mix(source[left], source[std::min(left + 1, last)], weights[x]);
  }
}

#if defined(__x86_64__) || defined(__i386__)
// MixRows by hand, 32 bytes at a time: the pixels' bytes, less 128 (as
// signed bytes), and the weights (as unsigned ones) go in pairs through one
// multiply-and-add per 16-bit lane, upper * keep + lower * weight - 128 *
// 256, which fits and is exact; so the same sums as MixRows. For weights of
// 1 to 255: a weight of 0 (or 256) is a copy.
__attribute__((target("avx2"))) void MixRowsAvx2(const uint8_t* __restrict upper, const uint8_t* __restrict lower,
                                                 uint8_t* __restrict out, int bytes, uint16_t weight) {
  if (weight >= 256) {
    std::memcpy(out, lower, static_cast<size_t>(bytes));
    return;
  }
  const __m256i weights = _mm256_set1_epi16(static_cast<int16_t>((weight << 8) | (256 - weight)));
  const __m256i bias = _mm256_set1_epi8(static_cast<char>(0x80));
  int i = 0;
  for (; i + 32 <= bytes; i += 32) {
    const __m256i up = _mm256_xor_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(upper + i)), bias);
    const __m256i down = _mm256_xor_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(lower + i)), bias);
    const __m256i low = _mm256_srli_epi16(_mm256_maddubs_epi16(weights, _mm256_unpacklo_epi8(up, down)), 8);
    const __m256i high = _mm256_srli_epi16(_mm256_maddubs_epi16(weights, _mm256_unpackhi_epi8(up, down)), 8);
    // Each lane's sum, shifted, is its result less 128: the bias back.
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_xor_si256(_mm256_packus_epi16(low, high), bias));
  }
  MixRows(upper + i, lower + i, out + i, bytes - i, weight);
}

// Four output pixels at a time, two in each 128-bit half: each half loads
// the four source pixels that its two outputs sample from (at `base`), a
// byte shuffle puts each output channel's left and right neighbour side by
// side, and one multiply-and-add per 16-bit lane mixes them, as in
// MixRowsAvx2 (the pixels less 128, the weights as unsigned bytes): the
// same sums as Mix. A weight of 0 (or 256) is its pixel twice, at 128 each.
// `shuffle` and `weights` hold 16 bytes per pair of outputs.
__attribute__((target("avx2"))) inline __m256i FourPixelsAcross(const uint32_t* __restrict source,
                                                                 const int32_t* __restrict base,
                                                                 const uint8_t* __restrict shuffle,
                                                                 const uint8_t* __restrict weights, int pair) {
  const __m256i pixels = _mm256_inserti128_si256(
      _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(source + base[pair]))),
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + base[pair + 1])), 1);
  const __m256i sides = _mm256_shuffle_epi8(
      _mm256_xor_si256(pixels, _mm256_set1_epi8(static_cast<char>(0x80))),
      _mm256_loadu_si256(reinterpret_cast<const __m256i*>(shuffle + 16 * pair)));
  const __m256i sum =
      _mm256_maddubs_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights + 16 * pair)), sides);
  return _mm256_srli_epi16(sum, 8);   // less 128, as MixRowsAvx2's
}

__attribute__((target("avx2"))) void MixAcrossShuffledAvx2(const uint32_t* __restrict source,
                                                           const int32_t* __restrict base,
                                                           const uint8_t* __restrict shuffle,
                                                           const uint8_t* __restrict weights,
                                                           uint32_t* __restrict out, int pairs) {
  const __m256i bias = _mm256_set1_epi8(static_cast<char>(0x80));
  int pair = 0;
  for (; pair + 4 <= pairs; pair += 4) {
    // Packed, the halves hold pixels 0 1 4 5 and 2 3 6 7: put in order.
    const __m256i packed = _mm256_packus_epi16(FourPixelsAcross(source, base, shuffle, weights, pair),
                                               FourPixelsAcross(source, base, shuffle, weights, pair + 2));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 2 * pair),
                        _mm256_xor_si256(_mm256_permute4x64_epi64(packed, _MM_SHUFFLE(3, 1, 2, 0)), bias));
  }
  for (; pair + 2 <= pairs; pair += 2) {
    const __m256i packed = _mm256_packus_epi16(FourPixelsAcross(source, base, shuffle, weights, pair),
                                               _mm256_setzero_si256());
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * pair),
                     _mm256_castsi256_si128(_mm256_xor_si256(_mm256_permute4x64_epi64(packed, _MM_SHUFFLE(3, 1, 2, 0)), bias)));
  }
}

// Byte 2i + 1 of two vectors' 128, for i from 0 to 63: the high bytes of
// all their 16-bit sums, in order.
struct SumsHighBytes {
  alignas(64) uint8_t at[64];
  constexpr SumsHighBytes() : at() {
    for (int i = 0; i < 64; ++i) at[i] = static_cast<uint8_t>(2 * i + 1);
  }
};
constexpr SumsHighBytes kSumsHighBytes;

// Sixteen output pixels at a time, where the processor permutes bytes
// across whole 64-byte vectors (AVX-512 VBMI): one load takes the sixteen
// source pixels that a block samples from (at `base`), two byte
// permutations set each output channel's left and right neighbour side by
// side, eight outputs in each, the multiply-and-add mixes them as in
// FourPixelsAcross, and one permutation of the two sums' high bytes gives
// the sixteen pixels (less 128). `index` and `weights` hold 128 bytes per
// block.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void MixAcrossPermutedAvx512(
    const uint32_t* __restrict source, const int32_t* __restrict base, const uint8_t* __restrict index,
    const uint8_t* __restrict weights, uint32_t* __restrict out, int blocks) {
  const __m512i bias = _mm512_set1_epi8(static_cast<char>(0x80));
  const __m512i highBytes = _mm512_load_si512(kSumsHighBytes.at);
  const __mmask64 all = ~__mmask64{0};   // every byte (the unmasked form makes GCC 12 warn)
  for (size_t block = 0; block < static_cast<size_t>(blocks); ++block) {
    const uint8_t* blockIndex = index + 128 * block;
    const uint8_t* blockWeights = weights + 128 * block;
    const __m512i pixels = _mm512_xor_si512(_mm512_loadu_si512(source + base[block]), bias);
    const __m512i first = _mm512_maskz_permutexvar_epi8(all, _mm512_loadu_si512(blockIndex), pixels);
    const __m512i second = _mm512_maskz_permutexvar_epi8(all, _mm512_loadu_si512(blockIndex + 64), pixels);
    const __m512i low = _mm512_maddubs_epi16(_mm512_loadu_si512(blockWeights), first);
    const __m512i high = _mm512_maddubs_epi16(_mm512_loadu_si512(blockWeights + 64), second);
    _mm512_storeu_si512(out + 16 * block, _mm512_xor_si512(_mm512_permutex2var_epi8(low, highBytes, high), bias));
  }
}

// MixRowsAvx2 64 bytes at a time: beside the pass across on AVX-512, the
// whole frame is faster so than with 256-bit vectors down the rows.
__attribute__((target("avx512f,avx512bw"))) void MixRowsAvx512(const uint8_t* __restrict upper,
                                                              const uint8_t* __restrict lower,
                                                              uint8_t* __restrict out, int bytes, uint16_t weight) {
  if (weight >= 256) {
    std::memcpy(out, lower, static_cast<size_t>(bytes));
    return;
  }
  const __m512i weights = _mm512_set1_epi16(static_cast<int16_t>((weight << 8) | (256 - weight)));
  const __m512i bias = _mm512_set1_epi8(static_cast<char>(0x80));
  int i = 0;
  for (; i + 64 <= bytes; i += 64) {
    const __m512i up = _mm512_xor_si512(_mm512_loadu_si512(upper + i), bias);
    const __m512i down = _mm512_xor_si512(_mm512_loadu_si512(lower + i), bias);
    const __m512i low = _mm512_srli_epi16(_mm512_maddubs_epi16(weights, _mm512_unpacklo_epi8(up, down)), 8);
    const __m512i high = _mm512_srli_epi16(_mm512_maddubs_epi16(weights, _mm512_unpackhi_epi8(up, down)), 8);
    _mm512_storeu_si512(out + i, _mm512_xor_si512(_mm512_packus_epi16(low, high), bias));
  }
  MixRowsAvx2(upper + i, lower + i, out + i, bytes - i, weight);
}

#else
void MixRowsAvx2(const uint8_t*, const uint8_t*, uint8_t*, int, uint16_t) {}
void MixRowsAvx512(const uint8_t*, const uint8_t*, uint8_t*, int, uint16_t) {}
void MixAcrossShuffledAvx2(const uint32_t*, const int32_t*, const uint8_t*, const uint8_t*, uint32_t*, int) {}
void MixAcrossPermutedAvx512(const uint32_t*, const int32_t*, const uint8_t*, const uint8_t*, uint32_t*, int) {}
#endif

void Fill(uint32_t* row, int count) { std::fill(row, row + count, kBlack); }

// The two source pixels that an output column mixes, as byte offsets from
// the source pixel `base`, and their weights as unsigned bytes: at a
// weight of 0 or 256, one of them twice at 128 each. Set out for the
// multiply-and-add of the vector ways: 8 bytes of each, channel by
// channel, the left neighbour's byte then the right one's.
void SetTaps(int32_t first, uint16_t weight, int32_t base, uint8_t* order, uint8_t* weights) {
  const bool twice = weight == 0 || weight == 256;
  const int left = 4 * (first - base + (weight == 256 ? 1 : 0));
  const int right = 4 * (first - base + (weight == 0 ? 0 : 1));
  for (int k = 0; k < 4; ++k) {
    order[2 * k] = static_cast<uint8_t>(left + k);
    order[2 * k + 1] = static_cast<uint8_t>(right + k);
    weights[2 * k] = static_cast<uint8_t>(twice ? 128 : 256 - weight);
    weights[2 * k + 1] = static_cast<uint8_t>(twice ? 128 : weight);
  }
}

// The last source pixel an output column reads.
int32_t LastRead(int32_t first, uint16_t weight) { return first + (weight == 0 ? 0 : 1); }

// The tables of MixAcrossPermutedAvx512 for a row of `from` pixels sampled
// at `columns` with `weights`: per block of sixteen outputs, from the left
// as far as each block's source pixels lie within the sixteen it loads, the
// first of those (`base`) and 128 bytes each of sources and weights.
// Returns the number of blocks.
int PlanPermutedBlocks(const std::vector<int32_t>& columns, const std::vector<uint16_t>& weights, int from,
                       std::vector<int32_t>& base, std::vector<uint8_t>& index, std::vector<uint8_t>& blockWeights) {
  if (from < 16) return 0;
  const int blocks = static_cast<int>(columns.size() / 16);
  base.resize(static_cast<size_t>(blocks));
  index.resize(static_cast<size_t>(blocks) * 128);
  blockWeights.resize(static_cast<size_t>(blocks) * 128);
  for (int block = 0; block < blocks; ++block) {
    const size_t x = 16 * static_cast<size_t>(block);
    const int32_t first = std::min(columns[x], from - 16);
    if (LastRead(columns[x + 15], weights[x + 15]) - first > 15) return block;
    for (size_t j = 0; j < 16; ++j)
      SetTaps(columns[x + j], weights[x + j], first, &index[128 * static_cast<size_t>(block) + 8 * j],
              &blockWeights[128 * static_cast<size_t>(block) + 8 * j]);
    base[static_cast<size_t>(block)] = first;
  }
  return blocks;
}

// What MixAcrossPermutedAvx512 computes, in plain code over the same tables:
// a block's 64 bytes loaded at `base`, less 128; byte i of the output from
// the pair of bytes that index bytes 2i and 2i + 1 name, of which the
// permutation reads only the low six bits; the pair multiplied by its
// weights and summed in a signed 16-bit lane, saturated; that sum's high
// byte, 128 added back.
void MixAcrossPermutedPlain(const uint32_t* source, const int32_t* base, const uint8_t* index,
                            const uint8_t* weights, uint32_t* out, int blocks) {
  for (size_t block = 0; block < static_cast<size_t>(blocks); ++block) {
    uint8_t pixels[64];
    std::memcpy(pixels, source + base[block], sizeof pixels);
    const uint8_t* blockIndex = index + 128 * block;
    const uint8_t* blockWeights = weights + 128 * block;
    uint8_t mixed[64];
    for (size_t i = 0; i < 64; ++i) {
      const int left = static_cast<int8_t>(pixels[blockIndex[2 * i] & 63] ^ 0x80);
      const int right = static_cast<int8_t>(pixels[blockIndex[2 * i + 1] & 63] ^ 0x80);
      const int sum = std::clamp(blockWeights[2 * i] * left + blockWeights[2 * i + 1] * right, -32768, 32767);
      mixed[i] = static_cast<uint8_t>((static_cast<uint16_t>(sum) >> 8) ^ 0x80);
    }
    std::memcpy(out + 16 * block, mixed, sizeof mixed);
  }
}

}  // namespace

// Mended: the AVX-512 way asks for every part of AVX-512 that its code is
// compiled for, and for AVX2, which it uses beside, so that no processor
// runs an instruction it lacks.
VectorWays VectorWaysFor(const ProcessorFeatures& features) {
  if (!features.avx2) return VectorWays::kNone;
  if (features.avx512f && features.avx512bw && features.avx512vbmi) return VectorWays::kAvx512Vbmi;
  return VectorWays::kAvx2;
}

// Asked once, on first use; the processor's features are read first, for
// this may run before the runtime's own start-up code reads them.
VectorWays ProcessorsVectorWays() {
#if defined(__x86_64__) || defined(__i386__)
  static const VectorWays ways = [] {
    __builtin_cpu_init();
    ProcessorFeatures features;
    features.avx2 = __builtin_cpu_supports("avx2");
    features.avx512f = __builtin_cpu_supports("avx512f");
    features.avx512bw = __builtin_cpu_supports("avx512bw");
    features.avx512vbmi = __builtin_cpu_supports("avx512vbmi");
    return VectorWaysFor(features);
  }();
  return ways;
#else
  return VectorWays::kNone;
#endif
}

FrameScaler::FrameScaler(VectorWays ways) : ways_(std::min(ways, ProcessorsVectorWays())) {}

Placement FitInto(int frameWidth, int frameHeight, int areaWidth, int areaHeight) {
  if (frameWidth <= 0 || frameHeight <= 0 || areaWidth <= 0 || areaHeight <= 0) return {};
  const int64_t fw = frameWidth, fh = frameHeight, aw = areaWidth, ah = areaHeight;
  Placement p;
  if (aw * fh <= ah * fw) {  // as wide as the area: bars above and below
    p.width = areaWidth;
    p.height = static_cast<int>((2 * aw * fh + fw) / (2 * fw));
  } else {                   // as high as the area: bars left and right
    p.height = areaHeight;
    p.width = static_cast<int>((2 * ah * fw + fh) / (2 * fh));
  }
  p.x = (areaWidth - p.width) / 2;
  p.y = (areaHeight - p.height) / 2;
  return p;
}

void FrameScaler::Prepare(int frameWidth, int frameHeight, const Placement& placement) {
  if (frameWidth == frameWidth_ && frameHeight == frameHeight_ && placement == placement_) return;
  frameWidth_ = frameWidth;
  frameHeight_ = frameHeight;
  placement_ = placement;
  Sample(frameWidth, placement.width, column_, columnWeight_);
  Sample(frameHeight, placement.height, row_, rowWeight_);
  PrepareShuffles();
  PreparePermutations();
  for (ScaledRowCache& cached : scaled_) cached.pixels.assign(static_cast<size_t>(placement.width), 0);
}

// The shuffles of MixAcrossShuffledAvx2, pair of outputs by pair, as far
// from the left as each pair's four source pixels are in the row (not where
// the frame is shrunk to less than half) and, for its loop, an even count.
void FrameScaler::PrepareShuffles() {
  shuffledPairs_ = 0;
  if (ways_ < VectorWays::kAvx2) return;
  const int pairs = placement_.width / 2;
  pairBase_.resize(static_cast<size_t>(pairs));
  pairShuffle_.resize(static_cast<size_t>(pairs) * 16);
  pairWeight_.resize(static_cast<size_t>(pairs) * 16);
  for (int pair = 0; pair < pairs; ++pair) {
    const size_t x = 2 * static_cast<size_t>(pair);
    const int32_t base = column_[x];
    if (column_[x + 1] - base > 2 || base + 4 > frameWidth_) break;
    for (size_t j = 0; j < 2; ++j)
      SetTaps(column_[x + j], columnWeight_[x + j], base, &pairShuffle_[16 * static_cast<size_t>(pair) + 8 * j],
              &pairWeight_[16 * static_cast<size_t>(pair) + 8 * j]);
    pairBase_[static_cast<size_t>(pair)] = base;
    shuffledPairs_ = pair + 1;
  }
  shuffledPairs_ &= ~1;
}

// The permutations of MixAcrossPermutedAvx512, block of sixteen outputs by
// block, as far from the left as each block's source pixels lie within
// sixteen (where the frame is enlarged, or shrunk a little). A block near
// the row's end loads the row's last sixteen pixels.
void FrameScaler::PreparePermutations() {
  permutedBlocks_ = 0;
  if (ways_ < VectorWays::kAvx512Vbmi) return;
  permutedBlocks_ = PlanPermutedBlocks(column_, columnWeight_, frameWidth_, blockBase_, blockIndex_, blockWeight_);
}

int ScaleAcrossAsAvx512(const uint32_t* row, int from, int to, uint32_t* out) {
  std::vector<int32_t> columns, base;
  std::vector<uint16_t> weights;
  std::vector<uint8_t> blockIndex, blockWeights;
  Sample(from, to, columns, weights);
  const int blocks = PlanPermutedBlocks(columns, weights, from, base, blockIndex, blockWeights);
  MixAcrossPermutedPlain(row, base.data(), blockIndex.data(), blockWeights.data(), out, blocks);
  return 16 * blocks;
}

// One source row scaled across: each source row is scaled once a frame,
// however many output rows mix it. The row `keep` holds stays.
const uint32_t* FrameScaler::ScaledRow(const uint32_t* frame, int row, const uint32_t* keep) {
  for (ScaledRowCache& cached : scaled_)
    if (cached.row == row) return cached.pixels.data();
  ScaledRowCache& cached = scaled_[0].pixels.data() == keep ? scaled_[1] : scaled_[0];
  cached.row = row;
  const uint32_t* source = frame + static_cast<size_t>(row) * static_cast<size_t>(frameWidth_);
  uint32_t* out = cached.pixels.data();
  if (placement_.width == frameWidth_) {
    std::memcpy(out, source, static_cast<size_t>(frameWidth_) * sizeof *out);
    return out;
  }
  // The widest way first, from the left, as far as each goes; the plain
  // code for the rest.
  int done = 0;
  if (permutedBlocks_ > 0) {
    MixAcrossPermutedAvx512(source, blockBase_.data(), blockIndex_.data(), blockWeight_.data(), out, permutedBlocks_);
    done = 16 * permutedBlocks_;
  }
  const int pair = done / 2;   // even, as the pairs' loop needs
  if (shuffledPairs_ > pair) {
    MixAcrossShuffledAvx2(source, pairBase_.data() + pair, pairShuffle_.data() + 16 * pair,
                          pairWeight_.data() + 16 * pair, out + done, shuffledPairs_ - pair);
    done = 2 * shuffledPairs_;
  }
  MixAcross(source, column_.data() + done, columnWeight_.data() + done, out + done, placement_.width - done,
            frameWidth_ - 1);
  return out;
}

void FrameScaler::DrawFrameOnly(const uint32_t* frame, int frameWidth, int frameHeight, const PixelArea& area) {
  const Placement p = FitInto(frameWidth, frameHeight, area.width, area.height);
  if (p.width <= 0 || p.height <= 0) return;
  Prepare(frameWidth, frameHeight, p);
  for (ScaledRowCache& cached : scaled_) cached.row = -1;   // a new frame
  const auto mixRows = ways_ >= VectorWays::kAvx512Vbmi ? MixRowsAvx512
                       : ways_ >= VectorWays::kAvx2     ? MixRowsAvx2
                                                        : MixRows;
  const size_t rowBytes = static_cast<size_t>(p.width) * sizeof(uint32_t);
  for (int y = 0; y < p.height; ++y) {
    const int top = row_[static_cast<size_t>(y)];
    const uint16_t down = rowWeight_[static_cast<size_t>(y)];
    uint32_t* out = area.pixels + static_cast<size_t>(p.y + y) * static_cast<size_t>(area.pitch) + p.x;
    const uint32_t* upper = ScaledRow(frame, top, nullptr);
    if (down == 0) {
      std::memcpy(out, upper, rowBytes);
    } else {
      const uint32_t* lower = ScaledRow(frame, std::min(top + 1, frameHeight - 1), upper);
      mixRows(reinterpret_cast<const uint8_t*>(upper), reinterpret_cast<const uint8_t*>(lower),
              reinterpret_cast<uint8_t*>(out), static_cast<int>(rowBytes), down);
    }
  }
}

void FrameScaler::Draw(const uint32_t* frame, int frameWidth, int frameHeight, const PixelArea& area) {
  const Placement p = FitInto(frameWidth, frameHeight, area.width, area.height);
  for (int y = 0; y < area.height; ++y) {
    uint32_t* row = area.pixels + static_cast<size_t>(y) * static_cast<size_t>(area.pitch);
    if (y < p.y || y >= p.y + p.height) {
      Fill(row, area.width);
    } else {
      Fill(row, p.x);
      Fill(row + p.x + p.width, area.width - p.x - p.width);
    }
  }
  DrawFrameOnly(frame, frameWidth, frameHeight, area);
}

}  // namespace kit
