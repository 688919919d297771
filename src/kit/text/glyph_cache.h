// The glyph cache: for each face at each size, weight and smoothing (a
// strike), the glyphs rendered so far as coverage bytes. A strike renders
// every printable ASCII glyph when it is made, so that a number that shows a
// new digit later (a first minus sign) costs nothing; the other glyphs are
// rendered on first use and kept within a budget.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "kit/text/face_finder.h"

namespace kit::glyphs {

inline constexpr char32_t kFirstPrintable = U' ', kLastPrintable = U'~';

struct Glyph {
  int left = 0;                                  // from the pen to the bitmap's first column
  int top = 0;                                   // from the baseline up to the bitmap's first row
  int width = 0;
  int height = 0;
  FT_Pos advance = 0;                            // 26.6 pixels
  size_t offset = 0;                             // into the strike's coverage
};

struct StrikeKey {
  int size;
  int thickness;
  bool smooth;
  bool operator==(const StrikeKey&) const = default;
};

// One face at one size and weight, with the glyphs drawn so far.
struct Strike {
  StrikeKey key;
  font::Face* face = nullptr;
  FT_Pos strength = 0;                           // 26.6 emboldening; negative thins
  int ascent = 0;                                // from the text's top down to the baseline
  std::array<Glyph, kLastPrintable + 1> ascii{};  // by code point, every printable one rendered
  std::vector<uint8_t> asciiCoverage;            // theirs, kept for the strike's life
  std::unordered_map<char32_t, Glyph> glyphs;    // the others, on first use
  std::vector<uint8_t> coverage;                 // theirs: 0 (none) to 255 (full), each glyph's rows in turn
};

class GlyphCache {
 public:
  static constexpr size_t kCoverageBudget = 4u << 20;   // cached coverage bytes before the others start over

  Strike* Find(const StrikeKey& key);            // null until made
  Strike* Make(const StrikeKey& key, font::Face* face);

  // The glyph, rendered on first use. The reference lasts until the next call.
  const Glyph& GlyphFor(Strike& strike, char32_t point);
  const uint8_t* CoverageOf(const Strike& strike, char32_t point, const Glyph& glyph) const;

  void Clear();                                  // every strike goes

 private:
  int Ascent(Strike& strike);
  void Forget();
  Glyph Render(Strike& strike, char32_t point, std::vector<uint8_t>& coverage);

  std::vector<std::unique_ptr<Strike>> strikes_;
  size_t coverageBytes_ = 0;
};

}  // namespace kit::glyphs
